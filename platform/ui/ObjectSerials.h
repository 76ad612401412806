#pragma once
// Serial numbers of the layer's windows and timers. Work queued for one of them (a posted message, a timer tick)
// names it by serial and is dropped once it has gone: an address is handed out again at once, a serial never.
#include <cstdint>

using TObjectSerial = uint64_t;

// Registers a live object and answers its serial (never 0). Any thread.
TObjectSerial NoteObjectBorn(const void* object);
void NoteObjectGone(TObjectSerial serial);
// True while the object that got `serial` lives.
bool IsLiveSerial(TObjectSerial serial);
// The serial of the live object at `object`, or 0.
TObjectSerial LiveSerialOf(const void* object);
