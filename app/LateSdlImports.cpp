// The functions of SDL_mixer and SDL_image that the game calls, each a forward to the library
// opened on the first call of any of them (see LateLibrary.h). Only the game's own binary is
// built with these; the tests link the libraries as usual.

#include "app/LateSdlImports.h"

#include "app/LateLibrary.h"

// The forwards stay inside the binary: exported, they would stand in for the libraries' own
// functions when the libraries call each other. So the headers are read without their export
// mark, and everything declared here is hidden.
#define DECLSPEC
#pragma GCC visibility push(hidden)
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

namespace {

// The libraries by the names the loader knows them by, which stay the same through SDL 2.
rimblade::LateLibrary& Mixer() {
    static rimblade::LateLibrary library("libSDL2_mixer-2.0.so.0");
    return library;
}

rimblade::LateLibrary& Image() {
    static rimblade::LateLibrary library("libSDL2_image-2.0.so.0");
    return library;
}

}  // namespace

void rimblade::OpenLatePictureLibrary() {
    Image().Function("IMG_Linked_Version");
}

extern "C" {

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    RIMBLADE_LATE(Mixer, Mix_OpenAudio);
    return real(frequency, format, channels, chunksize);
}

void Mix_CloseAudio(void) {
    RIMBLADE_LATE(Mixer, Mix_CloseAudio);
    real();
}

int Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
    RIMBLADE_LATE(Mixer, Mix_QuerySpec);
    return real(frequency, format, channels);
}

int Mix_AllocateChannels(int numchans) {
    RIMBLADE_LATE(Mixer, Mix_AllocateChannels);
    return real(numchans);
}

int Mix_ReserveChannels(int num) {
    RIMBLADE_LATE(Mixer, Mix_ReserveChannels);
    return real(num);
}

int Mix_GroupChannels(int from, int to, int tag) {
    RIMBLADE_LATE(Mixer, Mix_GroupChannels);
    return real(from, to, tag);
}

int Mix_GroupAvailable(int tag) {
    RIMBLADE_LATE(Mixer, Mix_GroupAvailable);
    return real(tag);
}

Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
    RIMBLADE_LATE(Mixer, Mix_LoadWAV_RW);
    return real(src, freesrc);
}

void Mix_FreeChunk(Mix_Chunk* chunk) {
    RIMBLADE_LATE(Mixer, Mix_FreeChunk);
    real(chunk);
}

int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    RIMBLADE_LATE(Mixer, Mix_PlayChannel);
    return real(channel, chunk, loops);
}

int Mix_HaltChannel(int channel) {
    RIMBLADE_LATE(Mixer, Mix_HaltChannel);
    return real(channel);
}

void Mix_Pause(int channel) {
    RIMBLADE_LATE(Mixer, Mix_Pause);
    real(channel);
}

void Mix_Resume(int channel) {
    RIMBLADE_LATE(Mixer, Mix_Resume);
    real(channel);
}

int Mix_Playing(int channel) {
    RIMBLADE_LATE(Mixer, Mix_Playing);
    return real(channel);
}

int Mix_Volume(int channel, int volume) {
    RIMBLADE_LATE(Mixer, Mix_Volume);
    return real(channel, volume);
}

int Mix_MasterVolume(int volume) {
    RIMBLADE_LATE(Mixer, Mix_MasterVolume);
    return real(volume);
}

int Mix_RegisterEffect(int chan, Mix_EffectFunc_t f, Mix_EffectDone_t d, void* arg) {
    RIMBLADE_LATE(Mixer, Mix_RegisterEffect);
    return real(chan, f, d, arg);
}

int IMG_Init(int flags) {
    RIMBLADE_LATE(Image, IMG_Init);
    return real(flags);
}

SDL_Surface* IMG_Load_RW(SDL_RWops* src, int freesrc) {
    RIMBLADE_LATE(Image, IMG_Load_RW);
    return real(src, freesrc);
}

int IMG_SavePNG_RW(SDL_Surface* surface, SDL_RWops* dst, int freedst) {
    RIMBLADE_LATE(Image, IMG_SavePNG_RW);
    return real(surface, dst, freedst);
}

}  // extern "C"

#pragma GCC visibility pop
