#pragma once
// The console's alert sounds, played by index (0 notice/message/login, 3 new order, 4 completed,
// 5 departed, 7 assigned) from the program's resources. USER_SET.MuteSound other than "0" silences them.

#include <QString>

namespace kv::devices {

class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Starts sound index without waiting for its end; a sound still playing is replaced.
    virtual void play(int index) = 0;
};

SoundPlayer &soundPlayer();
void setSoundPlayer(SoundPlayer *player); // nullptr: back to the QSoundEffect player

// The resource address of sound index ("qrc:/sounds/wave<index>.wav"); empty for an index without a sound.
QString soundResource(int index);

// Asks for a sound: MuteSound is checked now and again when the sound starts, which is the next pass
// of the event loop, so the caller never waits. Errors are logged to the timer log, never thrown.
void proc_playsound(int index);

} // namespace kv::devices
