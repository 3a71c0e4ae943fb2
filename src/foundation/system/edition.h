#pragma once
// The edition table: one executable serves several brand editions, and the edition index picks the row
// whose texts, program names, picture names and intake layout this run uses. The table is constant;
// the index is set once by the program's main body before any window exists.
//
// Also here: the switch for the embedded browser's remote-debugging port, which the main body applies
// before the browser engine starts and the test environment turns off.

#include <QString>

#include <array>

// One edition (one row of the edition table).
struct TEDITION
{
    QString productId;        // prefix of the settings file name, compared by the endpoint finder
    QString adminTitle;       // caption of every message box
    QString updaterName;      // updater program in the program folder
    QString editionCode;      // three letters sent as DEVICE with every request
    QString windowCaption;    // main window caption
    QString logoResource;     // logo picture opened at start
    QString logoResourceType; // "PNG" or "JPEG"
    QString logo2Resource;    // second logo (PNG), often empty
    QString loginPicture1;    // login window pictures; both filled and different: they alternate
    QString loginPicture2;
    QString moneyWord;        // "머니"
    QString dvryFeeWord;      // "배달료"
    QString dvryCommWord;     // "배달수수료"
    QString moneyBalanceWord; // "머니잔액"
    bool showMoneyLabel = false;
    bool showPrepaidAmount = false;
    int amountLabelLeft = 0; // the "받을금액" label and the amount edit of the order-intake window
    int amountLabelWidth = 0;
    int amountEditLeft = 0;
    int amountEditWidth = 0;
    QString hiddenOrderPath;  // order-path code left out of the intake windows' order-path picker
    int defaultOrderPath = 0; // item index preselected there
    QString loginFooter1;     // company line
    QString loginFooter2;     // address line
    QString loginFooter3;     // contact line
};

// Rows 0..35; row 32 is the edition this build runs, the others are empty.
inline constexpr int EDITION_COUNT = 36;
const std::array<TEDITION, EDITION_COUNT> &EDITION_TABLE();

namespace kv {

// The edition this build runs.
inline constexpr int defaultEditionIndex = 32;

// The row of gi_EditionIndex (declared with the session globals); an index outside the table gives an empty row.
const TEDITION &currentEdition();

// Copies the running edition's product id, administrator title, updater program and edition code into
// gs_ProductId, gs_AdminTitle, gs_UpdaterName and gs_EditionCode.
void applyEditionStrings();

// The embedded browser's remote-debugging port on 127.0.0.1. Closed unless a developer names a port
// (deployment.ini, [developer] browser_debug_port): through an open port any program on the PC could drive
// the pages with the user's session.
void setBrowserDebugPort(int port); // 0 or a number outside 1..65535: closed
int browserDebugPort();
bool browserDebugPortEnabled();

// Sets the environment the browser engine reads at its first use: with a port it listens on 127.0.0.1 at
// that port only; without one any inherited debugging setting is removed.
void applyBrowserDebugPort();

} // namespace kv
