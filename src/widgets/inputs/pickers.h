#pragma once
// The fillers of the pickers: each empties the given picker (unless it says otherwise), adds the entries
// of a reference list in its stored order, optionally after an "all" entry, and selects or checks
// entries. Head offices and branches come in gsl_HdNo order, stores in gsl_StNo order, codes in
// COM_CODE_LIST order; codes compare exactly. A head office or branch is active when its DATA_STATUS is
// neither "0" nor "2"; a branch or store is deleted when its state is "0".

#include <QString>

class QComboBox;

namespace kv {
class CheckComboBox;
class ImageComboBox;
} // namespace kv

// Value pickers (value, description, tag).
// All entry (" 전   체 ", tag 0) when all; for level "7" every head office from the last to the first
// ("제휴본사:" + name, tag 7000); then every not-deleted branch (tag 5000), prefixed " 총  판 :" when
// anything stands before them.
void proc_FillHdBranchCombo(kv::ImageComboBox *combo, const QString &level, bool all);
// The not-deleted branches of the head office (of all when hdCode is empty), description prefix + name,
// tag 5000; selects the first.
void proc_FillBranchByHdCombo(kv::ImageComboBox *combo, const QString &hdCode, bool clear, const QString &prefix);
// Not-deleted stores of the branch (all when empty) whose name holds namePart; the combo keeps its items
// when none matches.
void proc_FillStoreCombo(kv::ImageComboBox *combo, const QString &brCode, const QString &namePart);
// As proc_FillStoreCombo, a store also matching by its delivery type; with all, "0" / "전체" first and
// always refilled.
void proc_FillStoreComboEx(kv::ImageComboBox *combo, const QString &brCode, const QString &dvryTypeCd, bool all,
                           const QString &namePart);
// The codes of a group (and parent code when given; only state "1" when activeOnly); selects the first.
void proc_FillComCodeCombo(kv::ImageComboBox *combo, const QString &syCode, const QString &parentCode, bool activeOnly);
// "0" / LAN_ALL, then every active print group (use kind "5") of every store as "name[store]"; selects
// the given value, or the first item.
void proc_FillGoodsGroupCombo(kv::ImageComboBox *combo, const QString &selectedValue);
// "0" / "전체" when all; the user's branches (gsl_BrCode) among the active ones; without branch codes and
// without all the one entry "0" / USER_INFO.GRP_NAME.
void proc_FillMyBranchCombo(kv::ImageComboBox *combo, const QString &unused, bool all);

// Check-list pickers.
// The user's branches by name, all checked; without branch codes and without all one unchecked entry
// USER_INFO.GRP_NAME.
void proc_FillMyBranchCheckCombo(kv::CheckComboBox *combo, bool all);
// The user's branches by code / by delivery type, all checked; "0" for all or when there are none.
void proc_FillMyBranchCodeCheckCombo(kv::CheckComboBox *combo, bool all);
void proc_FillMyBranchDvryCheckCombo(kv::CheckComboBox *combo, bool all);
// Every active branch: its master store's code (short description) and delivery type (description)
// from gsl_BrStCode / gsl_BrStShortName / gsl_BrStName, "99999999" when it has none; all checked.
void proc_FillMasterStoreCheckCombo(kv::CheckComboBox *combo, bool all);
// "전체" (tag 0) and the order paths of group "O3" shown on the board (tenth character of DT_VALUE2 is
// "1"); "1039" and "1069" give two entries each. Checked as the settings file's CHECK_PATH_CD says
// (default on); every checked item's code (its tag as text; an order path's code as the server gives it)
// is appended to gsl_SelPathCd.
void proc_FillOrderPathCheckCombo(kv::CheckComboBox *combo);
// "전체" (tag 0) and the POS types of group "PT" whose DT_VALUE2 starts with "1", each with its code as
// the server gives it ("P01", "07"); CHECK_POS_TYPE_CD and gsl_SelPosTypeCd likewise.
void proc_FillPosTypeCheckCombo(kv::CheckComboBox *combo);
// Types 2 and 3 with a key "level 1|level 2": the district's SL_ADDR3 (2) or SL_ADDR8 (3) names.
void proc_FillAddrCheckCombo(int type, const QString &key, kv::CheckComboBox *combo);

// Plain picker of the address tree by type (0/5 provinces, 1/6 districts of key, 2/3/4 names of the
// district "level 1|level 2"; 5, 6, 2, 3 and 4 put "전체" first); selects the first item.
void proc_FillAddrCombo(int type, const QString &key, QComboBox *combo);
