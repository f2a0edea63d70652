-- First Ardour process: builds the two sessions for one plug-in format in <work dir>.
--   roundtrip: a stereo and a mono track, each with Velmora, every parameter set through Ardour to a
--              value other than its default, the chord progression on the tracks (the stereo
--              take after a lead-in of silence, the mono take right after it), saved.
--   damaged:   one track per damaged state, each with a fresh Velmora, saved; then each track's
--              Velmora state is replaced in the session file by a blob Velmora did not write.
-- Usage: ardour7-lua create-sessions.lua <vst3|vst2> <work dir>
local here = debug.getinfo(1, "S").source:match("^@(.*)/[^/]*$") or "."
local daw = dofile(here .. "/daw.lua")
local chords = dofile(here .. "/chords.lua")
local damaged_states = dofile(here .. "/damaged-states.lua")

local format, format_name, work = daw.arguments("create-sessions.lua <vst3|vst2> <work dir>", 2)

daw.start_engine()

local audio = chords.progression(daw.rate)
daw.write_wav(work .. "/input-stereo.wav", audio.stereo)
daw.write_wav(work .. "/input-mono.wav", audio.mono)

local function new_track(session, name, inputs)
    local tracks = session:new_audio_track(inputs, 2, nil, 1, name, ARDOUR.PresentationInfo.max_order,
                                           ARDOUR.TrackMode.Normal, true, false)
    if tracks:size() ~= 1 then daw.fail("Ardour did not create track '%s'", name) end
    local track = tracks:front()
    -- The panner would scale the signal (a mono track's centre pan is -3 dB); the test looks at
    -- Velmora's output, so the panner only routes.
    track:panner_shell():set_bypassed(true)
    return track
end

local function add_velmora(session, track)
    local proc = daw.new_velmora(session, format)
    if not track:add_processor_by_index(proc, 0, nil, true) then
        daw.fail("Ardour refused to insert Velmora on track '%s'", track:name())
    end
    return daw.velmora_on(track, format)
end

local function new_session(name)
    local session = create_session(work .. "/" .. name, name, daw.rate)
    if not session then daw.fail("Ardour could not create session '%s'", name) end
    return session
end

--------------------------------------------------------------------------------------------------
-- roundtrip

local session = new_session("roundtrip")
local stereo = new_track(session, "Stereo", 2)
local mono = new_track(session, "Mono", 1)

for _, t in ipairs({ { stereo, 2 }, { mono, 1 } }) do
    local track, channels = t[1], t[2]
    local proc = add_velmora(session, track)
    -- Ardour runs Velmora as the stereo plug-in it declares and feeds a mono track's one channel
    -- to both inputs.
    local insert = proc:to_insert()
    if insert:input_streams():n_audio() ~= channels then
        daw.fail("track '%s': Velmora takes %d channels, expected %d", track:name(),
                 insert:input_streams():n_audio(), channels)
    end
    daw.say("%s: Velmora takes %d channel(s) and runs as %d in / %d out", track:name(), channels,
            insert:natural_input_streams():n_audio(), insert:natural_output_streams():n_audio())
    daw.check_parameters(track:name() .. ", fresh " .. format.label, proc, daw.fresh_values(format_name))
    for i, p in ipairs(daw.parameters) do
        if not ARDOUR.LuaAPI.set_processor_param(proc, i - 1, p.set) then
            daw.fail("track '%s': Ardour did not set parameter %d (%s)", track:name(), i - 1, p.name)
        end
    end
end

-- The headless session has no file import: record a take of silence long enough for the test
-- audio, cut the regions to its length and, once the session is closed, write the test audio
-- into the recorded files.
for _, track in ipairs({ stereo, mono }) do
    track:rec_enable_control():set_value(1, PBD.GroupControlDisposition.NoGroup)
end
session:maybe_enable_record(false)
session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
daw.wait_for("the recording", 30, function () return session:transport_sample() > chords.frames end)
session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
daw.wait_for("the transport to stop", 10, function () return session:transport_stopped() end)
session:disable_record(false, false)

local takes = {}
for _, t in ipairs({ { stereo, audio.stereo, daw.lead_in }, { mono, audio.mono, daw.lead_in + chords.frames } }) do
    local track, channels, position = t[1], t[2], t[3]
    local regions = {}
    daw.wait_for("the take on track '" .. track:name() .. "'", 10, function ()
        regions = {}
        for r in track:playlist():region_list():iter() do regions[#regions + 1] = r end
        return #regions == 1
    end)
    local region = regions[1]:to_audioregion()
    if region:n_channels() ~= #channels then
        daw.fail("track '%s' recorded %d channels, expected %d", track:name(), region:n_channels(), #channels)
    end
    if region:length():samples() < chords.frames then
        daw.fail("track '%s' recorded %d frames, fewer than %d", track:name(), region:length():samples(), chords.frames)
    end
    region:set_length(Temporal.timecnt_t(chords.frames))
    region:set_fade_in_active(false)
    region:set_fade_out_active(false)
    region:set_position(Temporal.timepos_t(position))
    for c = 0, region:n_channels() - 1 do
        local source = region:source(c)
        takes[#takes + 1] = { path = source:to_filesource():path(), frames = source:length():samples(),
                              samples = channels[c + 1] }
    end
end

if session:save_state("", false, false, false, false, false) ~= 0 then daw.fail("Ardour did not save roundtrip") end
close_session()

-- The state each plug-in wrote shows the values Ardour's parameter changes gave the processor.
for _, name in ipairs({ "Stereo", "Mono" }) do
    daw.check_saved_state(name .. ", state saved after setting the parameters",
                          work .. "/roundtrip/roundtrip.ardour", name, format_name, daw.values("expect"))
end

for _, take in ipairs(takes) do
    local samples = {}
    for i = 1, take.frames do samples[i] = take.samples[i] or 0.0 end
    daw.write_wav(take.path, { samples })
end
daw.say("roundtrip (%s): saved with %d recorded files replaced by the test audio", format.label, #takes)

--------------------------------------------------------------------------------------------------
-- damaged

session = new_session("damaged")
for _, case in ipairs(damaged_states) do
    add_velmora(session, new_track(session, case.track, 2))
end
if session:save_state("", false, false, false, false, false) ~= 0 then daw.fail("Ardour did not save damaged") end
close_session()

local session_file = work .. "/damaged/damaged.ardour"
for _, case in ipairs(damaged_states) do
    daw.replace_blob(session_file, case.track, format_name, case.blob)
end
daw.say("damaged (%s): saved with %d damaged Velmora states", format.label, #damaged_states)
