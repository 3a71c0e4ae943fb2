#pragma once
// The platform's own words in Korean: Qt's translations (file dialogs, standard buttons, the edit menus)
// and the Korean locale for what the platform formats by itself (weekday and month names, numbers, and
// the dates the file dialogs show).

class QCoreApplication;

namespace kv {

// Asks for Korean date and time formats in the locale the platform reads from this process's
// environment (the file dialogs' dates read it, not the default locale). Call before the application
// object exists; the C library keeps the locale it had where Korean is not installed on the machine. An
// LC_ALL of the environment is kept for every other category.
void preferKoreanSystemDates();

// Sets the default locale to Korean (South Korea) and installs Qt's Korean catalogues from the Qt
// installation, with the few platform words those catalogues lack (the file list's "Folder").
// Returns how many catalogues were installed; with none the platform's words stay English and one log
// line says so.
int installKoreanLocale(QCoreApplication &app);

} // namespace kv
