// The only code that talks to DirectSound: the device and up to eight channels, each a secondary
// buffer of 8-bit mono samples played as a ring, with the driver's volume and pan converted.
#pragma once

#include <cstdint>

#include "host/dsound.h"

constexpr int DSOUND_MAX_CHANNELS = 8;
constexpr uint32_t DSOUND_RATE = 22050;

int DSoundInit();
void DSoundUninit();
void DSoundInitChans(int count, uint32_t size);
void DSoundUninitChans();
uint8_t* DSoundLockChannel(int channel, uint32_t offset, uint32_t count);
void DSoundUnlockChannel(int channel);
void DSoundPlayChannel(int channel, int looping);
void DSoundStopChannel(int channel);
void DSoundGetChanOffset(int channel, uint32_t* play, uint32_t* write);
void DSoundSetChannelVolume(int channel, uint32_t volume);
void DSoundSetChannelPan(int channel, int32_t pan);
void DSoundSetChannelFrequency(int channel, uint32_t frequency);
void AtExitDSoundUninit();

// Volume 0-100 as attenuation in hundredths of a decibel (0 is silence), pan -100 to 100 in
// DirectSound units.
LONG DSoundVolumeToAttenuation(uint32_t volume);
LONG DSoundPanToDirectSound(int32_t pan);

int DSoundIsInitialised();
int DSoundChannelCount();
