// AAX_SPlugInChunk: a state chunk as the host stores it, a fixed header followed by the data bytes.
// The host allocates the record; its layout is shared with the host byte for byte.
#pragma once

#include <cstddef>

#include "AAX.h"

struct AAX_SPlugInChunk
{
    int32_t fSize;          // number of data bytes that follow the header
    int32_t fVersion;
    uint8_t fHostFields[12]; // the host's own; the library neither reads nor writes them
    AAX_CTypeID fChunkID;
    char fName[32];         // NUL-terminated, the rest zero
    char fData[1];          // fSize bytes in the host's record
};

// The fixed part of a record, before its data.
inline constexpr size_t kAAX_PlugInChunkHeaderSize = 56;

static_assert(offsetof(AAX_SPlugInChunk, fSize) == 0, "chunk data size at offset 0");
static_assert(offsetof(AAX_SPlugInChunk, fVersion) == 4, "chunk version at offset 4");
static_assert(offsetof(AAX_SPlugInChunk, fChunkID) == 20, "chunk id at offset 20");
static_assert(offsetof(AAX_SPlugInChunk, fName) == 24, "chunk name at offset 24");
static_assert(offsetof(AAX_SPlugInChunk, fData) == kAAX_PlugInChunkHeaderSize, "chunk data at offset 56");
