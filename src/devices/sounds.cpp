#include "devices/sounds.h"

#include "foundation/globals.h"
#include "foundation/log.h"

#include <QCoreApplication>
#include <QFile>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <exception>
#include <map>
#include <memory>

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

class EffectPlayer : public SoundPlayer
{
public:
    void play(int index) override
    {
        const QString address = soundResource(index);
        if (address.isEmpty())
            return;
        // One effect at a time: a new sound replaces the one still playing.
        if (m_current)
            m_current->stop();
        auto &effect = m_effects[index];
        if (!effect) {
            effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl(address));
        }
        m_current = effect.get();
        effect->play();
    }

private:
    std::map<int, std::unique_ptr<QSoundEffect>> m_effects;
    QSoundEffect *m_current = nullptr;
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
