// SPDX-License-Identifier: GPL-3.0-or-later
// An audio library without audio, in place of the one espeak-ng links (soname libpcaudio.so.0):
// loaded first into the speech library's process, it satisfies espeak-ng's link, so that the
// real one, and the sound-server clients it pulls in, are never loaded. Every device is missing.
#include <cstddef>

extern "C" {

struct audio_object;

audio_object* create_audio_device_object(const char*, const char*, const char*) { return nullptr; }
int audio_object_open(audio_object*, int, unsigned, unsigned char) { return -1; }
void audio_object_close(audio_object*) {}
void audio_object_destroy(audio_object*) {}
int audio_object_write(audio_object*, const void*, std::size_t) { return -1; }
int audio_object_drain(audio_object*) { return -1; }
int audio_object_flush(audio_object*) { return -1; }
const char* audio_object_strerror(audio_object*, int) { return "no audio"; }

}  // extern "C"
