#include "devices/sounds.h"

#include "foundation/records/globals.h"
#include "foundation/system/log.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <exception>
#include <map>

// The sounds live in this static library; its resources need an explicit start.
static void initSoundResources()
{
    Q_INIT_RESOURCE(sounds);
}

namespace kv::devices {
namespace {

bool soundsAllowed()
{
    return USER_SET.MuteSound.str() == QLatin1String("0");
}

// The effects are children of the application object, so they go with it at the end of the run. Owned by
// this player (a static), they would be freed only at the process's exit, after the multimedia module's
// sample cache they report to has gone: a use after free that crashed every exit after a sound.
class EffectPlayer : public SoundPlayer
{
public:
    void play(int index) override
    {
        const QString address = soundResource(index);
        QCoreApplication *app = QCoreApplication::instance();
        if (address.isEmpty() || !app)
            return;
        // One effect at a time: a new sound replaces the one still playing.
        if (m_current)
            m_current->stop();
        QPointer<QSoundEffect> &effect = m_effects[index];
        if (!effect) {
            effect = new QSoundEffect(app);
            effect->setSource(QUrl(address));
        }
        m_current = effect;
        effect->play();
    }

private:
    std::map<int, QPointer<QSoundEffect>> m_effects;
    QPointer<QSoundEffect> m_current;
};

SoundPlayer *g_player = nullptr;

} // namespace

SoundPlayer &soundPlayer()
{
    static EffectPlayer effects;
    return g_player ? *g_player : effects;
}

void setSoundPlayer(SoundPlayer *player)
{
    g_player = player;
}

QString soundResource(int index)
{
    static const bool loaded = [] {
        initSoundResources();
        return true;
    }();
    Q_UNUSED(loaded)
    const QString path = QStringLiteral(":/sounds/wave%1.wav").arg(index);
    return QFile::exists(path) ? QStringLiteral("qrc") + path : QString();
}

void proc_playsound(int index)
{
    try {
        if (!soundsAllowed())
            return;
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        QTimer::singleShot(0, app, [index] {
            if (soundsAllowed())
                soundPlayer().play(index);
        });
    } catch (const std::exception &e) {
        proc_WriteLogFile(QStringLiteral("main[proc_playsound:") + QString::fromUtf8(e.what()), gs_LogFile);
    }
}

} // namespace kv::devices
