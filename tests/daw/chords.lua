-- The test audio: a chord progression (C, Am, F, G7, a quarter of a second each at 48 kHz) for a stereo
-- and a mono track. The three channels differ, so a swapped or duplicated channel shows.
local chords = {}

local progression = {
    { 60, 64, 67 },      -- C
    { 57, 60, 64 },      -- Am
    { 53, 57, 60 },      -- F
    { 55, 59, 62, 65 },  -- G7
}

chords.frames_per_chord = 12000
chords.frames = chords.frames_per_chord * #progression

local function hz(note)
    return 440.0 * 2.0 ^ ((note - 69) / 12)
end

-- One channel: every chord's notes shifted by transpose semitones, the root also doubled
-- bass_octaves octaves down, each note at amplitude gain, with 5 ms fades at chord changes.
local function render(rate, transpose, bass_octaves, gain, phase)
    local out = {}
    local fade = rate // 200
    for k, chord in ipairs(progression) do
        local notes = {}
        for _, note in ipairs(chord) do notes[#notes + 1] = note + transpose end
        if bass_octaves > 0 then notes[#notes + 1] = chord[1] + transpose - 12 * bass_octaves end
        for j = 0, chords.frames_per_chord - 1 do
            local t = ((k - 1) * chords.frames_per_chord + j) / rate
            local s = 0.0
            for _, note in ipairs(notes) do s = s + math.sin(2 * math.pi * hz(note) * t + phase) end
            local edge = math.min(j, chords.frames_per_chord - 1 - j)
            local envelope = edge < fade and 0.5 - 0.5 * math.cos(math.pi * edge / fade) or 1.0
            out[#out + 1] = s * gain * envelope
        end
    end
    return out
end

-- { stereo = { left, right }, mono = { mono } }, values already single precision.
function chords.progression(rate)
    local function single(samples)
        for i, v in ipairs(samples) do samples[i] = string.unpack("<f", string.pack("<f", v)) end
        return samples
    end
    return {
        stereo = { single(render(rate, 0, 0, 0.2, 0.0)), single(render(rate, 0, 1, 0.17, 0.5)) },
        mono = { single(render(rate, 12, 2, 0.15, 1.0)) },
    }
end

return chords
