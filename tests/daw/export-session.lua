-- Third Ardour process: loads the roundtrip session create-sessions.lua saved in <work dir>,
-- exports it from Lua as 32-bit float WAV and compares the export with the input sample for
-- sample: the lead-in's silence, the stereo track's take, then the mono track's on both channels.
-- Ardour 7.3's headless export corrupts its own heap now and then (also in sessions without any
-- plug-in), mostly while it tears the export down; so this process does nothing else, prints its
-- verdict as soon as it has one and leaves without closing the session.
-- Usage: ardour7-lua export-session.lua <vst3|vst2> <work dir> <export preset uuid>
local here = debug.getinfo(1, "S").source:match("^@(.*)/[^/]*$") or "."
local daw = dofile(here .. "/daw.lua")
local chords = dofile(here .. "/chords.lua")

local format, format_name, work, preset = daw.arguments("export-session.lua <vst3|vst2> <work dir> <export preset uuid>", 3)

io.stdout:setvbuf("no")

local function export_and_compare()
    daw.start_engine()

    local session = load_session(work .. "/roundtrip", "roundtrip")
    if not session then daw.fail("Ardour could not load session 'roundtrip'") end
    for _, name in ipairs({ "Stereo", "Mono" }) do
        daw.velmora_on(daw.route(session, name), format)
    end

    local folder = work .. "/export"
    os.execute("rm -rf '" .. folder .. "' && mkdir -p '" .. folder .. "'")
    local export = session:simple_export()
    if not export:set_preset(preset) then daw.fail("Ardour does not know the export preset %s", preset) end
    export:set_folder(folder)
    export:set_name("roundtrip")
    export:set_range(0, daw.lead_in + 2 * chords.frames)
    if not export:check_outputs() then daw.fail("the session has nothing to export") end
    if not export:run_export() then daw.fail("Ardour's export failed") end

    local listing = io.popen("ls '" .. folder .. "'")
    local file = listing:read("l")
    listing:close()
    if not file then daw.fail("the export wrote no file") end
    local got = daw.read_wav(folder .. "/" .. file)
    if #got ~= 2 then daw.fail("the export has %d channels, expected 2", #got) end

    local silence = {}
    for i = 1, daw.lead_in do silence[i] = 0.0 end
    daw.compare_audio("Lead-in", got, 0, { silence, silence })
    daw.compare_audio("Stereo track through Velmora", got, daw.lead_in, daw.read_wav(work .. "/input-stereo.wav"))
    local mono = daw.read_wav(work .. "/input-mono.wav")[1]
    daw.compare_audio("Mono track through Velmora", got, daw.lead_in + chords.frames, { mono, mono })
end

local ok, err = pcall(export_and_compare)
if not ok then
    print(err)
    os.exit(1)
end
daw.say("%s: the export equals the input", format.label)
os.exit(0)
