-- Second Ardour process: loads the sessions create-sessions.lua saved in <work dir> and checks them.
--   roundtrip: both Velmora instances hold every value set before the save (as Ardour's controls,
--              as the plug-in reports them and in the state the plug-in writes again).
--   damaged:   Ardour loads it, each Velmora holds what its damaged state allows, and audio runs.
-- Usage: ardour7-lua check-sessions.lua <vst3|vst2> <work dir>
local here = debug.getinfo(1, "S").source:match("^@(.*)/[^/]*$") or "."
local daw = dofile(here .. "/daw.lua")
local damaged_states = dofile(here .. "/damaged-states.lua")

local format, format_name, work = daw.arguments("check-sessions.lua <vst3|vst2> <work dir>", 2)

daw.start_engine()

local function open(name)
    local session = load_session(work .. "/" .. name, name)
    if not session then daw.fail("Ardour could not load session '%s'", name) end
    return session
end

-- Rolls the transport for a moment, so audio runs through every plug-in of the session.
local function roll(session, frames)
    session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
    daw.wait_for("the transport to roll", 30, function () return session:transport_sample() >= frames end)
    session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
    daw.wait_for("the transport to stop", 10, function () return session:transport_stopped() end)
end

--------------------------------------------------------------------------------------------------
-- roundtrip

local session = open("roundtrip")
local expected = daw.values("expect")
local tracks = { "Stereo", "Mono" }

for _, name in ipairs(tracks) do
    local proc = daw.velmora_on(daw.route(session, name), format)
    daw.check_parameters(name .. ", after reload", proc, expected)
end

-- What the reloaded plug-ins write when asked for their state again.
if session:save_state("resaved", false, false, false, false, false) ~= 0 then daw.fail("Ardour did not save") end
for _, name in ipairs(tracks) do
    daw.check_saved_state(name .. ", state written again after reload", work .. "/roundtrip/resaved.ardour",
                          name, format_name, expected)
end

close_session()

--------------------------------------------------------------------------------------------------
-- damaged

session = open("damaged")
for _, case in ipairs(damaged_states) do
    local proc = daw.velmora_on(daw.route(session, case.track), format)
    daw.check_parameters(case.track .. " state", proc,
                         case.expect and daw.held_values(format_name, case.expect) or daw.fresh_values(format_name))
end
-- Audio runs through every instance after its damaged state.
roll(session, daw.rate // 10)
close_session()

daw.say("%s: all checks passed", format.label)
