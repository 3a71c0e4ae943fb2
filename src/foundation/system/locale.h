#pragma once
// The platform's own words in Korean: Qt's translations (file dialogs, standard buttons, the edit menus)
// and the Korean locale for what the platform formats by itself (weekday and month names, numbers).

class QCoreApplication;

namespace kv {

// Sets the default locale to Korean (South Korea) and installs Qt's Korean catalogues from the Qt
// installation. Returns how many catalogues were installed; with none the platform's words stay English
// and one log line says so.
int installKoreanLocale(QCoreApplication &app);

} // namespace kv
