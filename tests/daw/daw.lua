-- Shared by the scripts that drive Ardour (run by ardour7-lua): the dummy engine, finding
-- Velmora, its seven parameters, its state blob inside Ardour's session file and 32-bit float
-- WAV files. Every failure raises an error starting with "FAIL", which makes ardour7-lua exit 1.
local daw = {}

daw.rate = 48000

-- The takes start after half a second of silence: a freshly loaded session's gain stages ramp up
-- from 0 over the first few thousand samples of an export (Ardour's gain smoothing), and the ramp
-- must have settled at exactly 1 before the audio that is compared arrives.
daw.lead_in = daw.rate // 2

function daw.fail(fmt, ...)
    error("FAIL: " .. string.format(fmt, ...), 0)
end

function daw.say(fmt, ...)
    print("[daw] " .. string.format(fmt, ...))
end

-- The single-precision value a float parameter holds after v went through it.
function daw.f32(v)
    return (string.unpack("<f", string.pack("<f", v)))
end

local function same(a, b)
    return daw.f32(a) == daw.f32(b)
end

--------------------------------------------------------------------------------------------------
-- The plug-in in Ardour

-- How each format is called in Ardour's API and in its session file.
daw.formats = {
    vst3 = { label = "VST3", plugin_type = ARDOUR.PluginType.VST3, xml_node = "vst3" },
    vst2 = { label = "VST2", plugin_type = ARDOUR.PluginType.LXVST, xml_node = "lxvst" },
}

function daw.format(name)
    return daw.formats[name] or daw.fail("unknown plug-in format '%s' (vst3 or vst2)", tostring(name))
end

-- A script's arguments (the plug-in format, the work directory, then its own) after the format's
-- description: format, format name, work directory, ...
function daw.arguments(usage, count)
    for i = 1, count do
        if arg[i] == nil then daw.fail("usage: ardour7-lua %s", usage) end
    end
    return daw.format(arg[1]), table.unpack(arg, 1, count)
end

-- Velmora's parameters by index, their defaults, the value the round trip sets through Ardour
-- and the value it must read back. Ardour, like every VST host, treats parameter values as
-- normalised (0..1), so the round trip stays inside that range.
daw.parameters = {
    { name = "damping",        default = 3.0, set = 0.25, expect = 0.25 },
    { name = "tuning",         default = 1.0, set = 0.98, expect = 0.98 },
    { name = "toggleA",        default = 0.0, set = 0.5,  expect = 1.0 },  -- a switch: non-zero is on
    { name = "attack",         default = 0.0, set = 0.3,  expect = 0.3 },
    { name = "release",        default = 0.5, set = 0.8,  expect = 0.8 },
    { name = "displayedValue", default = 0.0, set = 0.6,  expect = 0.6 },
    { name = "toggleB",        default = 0.0, set = 1.0,  expect = 1.0 },
}

function daw.values(field)
    local out = {}
    for i, p in ipairs(daw.parameters) do out[i] = p[field] end
    return out
end

-- The values a Velmora instance holds in Ardour once a state has reached it. When a host syncs a
-- VST3's controller with its component state (Ardour does on instantiation and on every state
-- load), JUCE's VST3 wrapper clamps each value into 0..1 and writes it back to the processor; the
-- VST2 keeps the values as they are.
function daw.held_values(format_name, values)
    local v = {}
    for i, value in ipairs(values) do
        v[i] = format_name == "vst3" and math.min(math.max(value, 0.0), 1.0) or value
    end
    return v
end

-- What a Velmora instance holds before any state reaches it: the VST3's damping of 3 becomes 1.
function daw.fresh_values(format_name)
    return daw.held_values(format_name, daw.values("default"))
end

function daw.start_engine()
    ARDOUR.config():set_hide_dummy_backend(false)
    local backend = AudioEngine:set_backend("None (Dummy)", "", "")
    if backend:isnil() then daw.fail("Ardour has no dummy audio backend") end
    AudioEngine:set_sample_rate(daw.rate)
    if AudioEngine:start(false) ~= 0 then daw.fail("Ardour's dummy audio engine did not start") end
end

function daw.new_velmora(session, format)
    local proc = ARDOUR.LuaAPI.new_plugin(session, "Velmora", format.plugin_type, "")
    if proc:isnil() then
        daw.fail("Ardour did not find the %s Velmora (check VST3_PATH / LXVST_PATH and the scan)", format.label)
    end
    return proc
end

function daw.route(session, name)
    local route = session:route_by_name(name)
    if route:isnil() then daw.fail("the session has no track '%s'", name) end
    return route
end

-- The Velmora insert of a track, checked to be a live plug-in of the expected format (Ardour
-- puts a placeholder in its place when a plug-in fails to load).
function daw.velmora_on(route, format)
    local proc = route:nth_plugin(0)
    if proc:isnil() then daw.fail("track '%s' has no plug-in", route:name()) end
    local insert = proc:to_insert()
    if insert:isnil() then daw.fail("track '%s': its first plug-in is not a plug-in insert", route:name()) end
    if insert:plugin(0):name() ~= "Velmora" or insert:type() ~= format.plugin_type then
        daw.fail("track '%s' holds '%s' of type %s instead of the %s Velmora",
                 route:name(), insert:plugin(0):name(), tostring(insert:type()), format.label)
    end
    if not proc:active() then daw.fail("track '%s': Velmora is not active", route:name()) end
    return proc
end

-- Parameter values as Ardour's controls hold them and as the plug-in reports them.
function daw.read_parameters(proc)
    local insert = proc:to_insert()
    local controls, plugin = {}, {}
    for i = 1, #daw.parameters do
        controls[i] = ARDOUR.LuaAPI.get_processor_param(proc, i - 1, true)
        plugin[i] = ARDOUR.LuaAPI.get_plugin_insert_param(insert, i - 1, true)
    end
    return controls, plugin
end

local function describe(values)
    local parts = {}
    for i, v in ipairs(values) do parts[i] = string.format("%s=%.9g", daw.parameters[i].name, v) end
    return table.concat(parts, " ")
end

-- Compares parameter values with the expected ones and fails naming every one that differs.
function daw.check_values(where, got, expected)
    local wrong = {}
    for i, p in ipairs(daw.parameters) do
        if got[i] == nil or not same(got[i], expected[i]) then
            wrong[#wrong + 1] = string.format("%d %s: expected %.9g, got %s", i - 1, p.name, expected[i],
                                              got[i] and string.format("%.9g", got[i]) or "nothing")
        end
    end
    if #wrong > 0 then daw.fail("%s: %s", where, table.concat(wrong, "; ")) end
end

function daw.check_parameters(where, proc, expected)
    local controls, plugin = daw.read_parameters(proc)
    daw.check_values(where .. " (Velmora's own values)", plugin, expected)
    daw.check_values(where .. " (Ardour's controls)", controls, expected)
    daw.say("%s: %s", where, describe(plugin))
end

-- Waits until fn() is true, for at most seconds; an engine that stalls fails instead of hanging.
function daw.wait_for(what, seconds, fn)
    local deadline = ARDOUR.LuaAPI.monotonic_time() + seconds * 1e6
    while not fn() do
        if ARDOUR.LuaAPI.monotonic_time() > deadline then daw.fail("timed out waiting for %s", what) end
        ARDOUR.LuaAPI.usleep(5000)
    end
end

--------------------------------------------------------------------------------------------------
-- Base64, as Ardour stores plug-in state in its session file

local alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"

function daw.base64_encode(data)
    local out = {}
    for i = 1, #data, 3 do
        local a, b, c = data:byte(i, i + 2)
        local n = (a << 16) | ((b or 0) << 8) | (c or 0)
        local quad = {}
        for k = 1, 4 do
            local index = (n >> (6 * (4 - k))) & 63
            quad[k] = alphabet:sub(index + 1, index + 1)
        end
        if b == nil then quad[3] = "=" end
        if c == nil then quad[4] = "=" end
        out[#out + 1] = table.concat(quad)
    end
    return table.concat(out)
end

function daw.base64_decode(text)
    text = text:gsub("[^%w%+/=]", "")
    local out = {}
    for i = 1, #text, 4 do
        local n, pad = 0, 0
        for k = 0, 3 do
            local ch = text:sub(i + k, i + k)
            local index = 0
            if ch == "=" or ch == "" then pad = pad + 1 else index = alphabet:find(ch, 1, true) - 1 end
            n = (n << 6) | index
        end
        out[#out + 1] = string.char((n >> 16) & 255, (n >> 8) & 255, n & 255):sub(1, 3 - pad)
    end
    return table.concat(out)
end

--------------------------------------------------------------------------------------------------
-- Velmora's state blob: "VC2!", the text length (32-bit little-endian), the XML text, a zero byte.

daw.magic = "VC2!"

function daw.state_xml(values, tag)
    local attributes = {}
    for i, v in ipairs(values) do
        attributes[i] = string.format('%s="%s"', daw.parameters[i] and daw.parameters[i].name or ("p" .. i), v)
    end
    return string.format('<?xml version="1.0" encoding="UTF-8"?> <%s %s/>', tag or "MYPLUGINSETTINGS",
                         table.concat(attributes, " "))
end

function daw.blob(text, length, magic)
    return (magic or daw.magic) .. string.pack("<I4", length or #text) .. text .. "\0"
end

-- The values a blob holds, taken by attribute position as the plug-in reads them.
function daw.blob_values(blob)
    if blob:sub(1, 4) ~= daw.magic then return nil end
    local length = string.unpack("<I4", blob, 5)
    local element = blob:sub(9, 8 + length):match("<[%a_][^>]*>")
    if not element then return nil end
    local values = {}
    for value in element:gmatch('%s[%w_]+="([^"]*)"') do values[#values + 1] = tonumber(value) or 0 end
    return values
end

-- Ardour keeps a VST3's state as a preset container: "VST3", version, class id, the offset of a
-- chunk list, the chunks, then the list ("List", count, and id/offset/size per chunk). JUCE's
-- component chunk holds the blob followed by JUCE's own data, which is kept as it is.
local function vst3_chunks(raw)
    if raw:sub(1, 4) ~= "VST3" then daw.fail("the VST3 state is not a VST3 preset container") end
    local list_offset = string.unpack("<i8", raw, 41)
    if raw:sub(list_offset + 1, list_offset + 4) ~= "List" then daw.fail("the VST3 state has no chunk list") end
    local count = string.unpack("<i4", raw, list_offset + 5)
    local chunks = {}
    for k = 0, count - 1 do
        local at = list_offset + 9 + k * 20
        local id, offset, size = string.unpack("<c4i8i8", raw, at)
        chunks[#chunks + 1] = { id = id, data = raw:sub(offset + 1, offset + size) }
    end
    return raw:sub(1, 40), chunks
end

local function vst3_container(header, chunks)
    local body, list = {}, {}
    local offset = 48
    for _, c in ipairs(chunks) do
        body[#body + 1] = c.data
        list[#list + 1] = string.pack("<c4i8i8", c.id, offset, #c.data)
        offset = offset + #c.data
    end
    return header .. string.pack("<i8", offset) .. table.concat(body) .. "List"
           .. string.pack("<i4", #chunks) .. table.concat(list)
end

-- The stored state as the format keeps it -> the bytes Velmora wrote (and back).
local function blob_of(format_name, raw)
    if format_name == "vst2" then return raw end
    local _, chunks = vst3_chunks(raw)
    for _, c in ipairs(chunks) do
        if c.id == "Comp" then
            local length = string.unpack("<I4", c.data, 5)
            return c.data:sub(1, 9 + length)
        end
    end
    daw.fail("the VST3 state has no component chunk")
end

local function with_blob(format_name, raw, blob)
    if format_name == "vst2" then return blob end
    local header, chunks = vst3_chunks(raw)
    for _, c in ipairs(chunks) do
        if c.id == "Comp" then
            local length = string.unpack("<I4", c.data, 5)
            c.data = blob .. c.data:sub(10 + length)
        end
    end
    return vst3_container(header, chunks)
end

--------------------------------------------------------------------------------------------------
-- Velmora's state in Ardour's session file

function daw.read_file(path)
    local f = io.open(path, "rb") or daw.fail("cannot read %s", path)
    local data = f:read("a")
    f:close()
    return data
end

function daw.write_file(path, data)
    local f = io.open(path, "wb") or daw.fail("cannot write %s", path)
    f:write(data)
    f:close()
end

-- The span of a track's Velmora state (base64 between <chunk ...> and </chunk>) in the text.
local function state_span(text, route_name, format)
    local route_at = text:find('<Route [^>]-name="' .. route_name .. '"')
    if not route_at then daw.fail("the session file has no track '%s'", route_name) end
    local route_end = text:find("</Route>", route_at, true)
    local node_at = text:find("<" .. format.xml_node .. "[ >]", route_at)
    if not node_at or node_at > route_end then
        daw.fail("track '%s' keeps no %s state in the session file", route_name, format.label)
    end
    local open_at, open_end = text:find("<chunk[^>]*>", node_at)
    local close_at = text:find("</chunk>", open_end, true)
    if not open_at or close_at > route_end then daw.fail("track '%s': no state chunk", route_name) end
    return open_end + 1, close_at - 1
end

-- The blob a track's Velmora wrote, as it stands in the session file.
function daw.saved_blob(session_file, route_name, format_name)
    local text = daw.read_file(session_file)
    local from, to = state_span(text, route_name, daw.format(format_name))
    return blob_of(format_name, daw.base64_decode(text:sub(from, to)))
end

-- Puts another blob in place of a track's Velmora state in the session file.
function daw.replace_blob(session_file, route_name, format_name, blob)
    local text = daw.read_file(session_file)
    local from, to = state_span(text, route_name, daw.format(format_name))
    local raw = with_blob(format_name, daw.base64_decode(text:sub(from, to)), blob)
    daw.write_file(session_file, text:sub(1, from - 1) .. daw.base64_encode(raw) .. text:sub(to + 1))
end

-- Checks the values in the state a track's Velmora wrote into a saved session file.
function daw.check_saved_state(where, session_file, route_name, format_name, expected)
    local values = daw.blob_values(daw.saved_blob(session_file, route_name, format_name))
    if not values then daw.fail("%s: the saved state is not a Velmora state", where) end
    daw.check_values(where, values, expected)
    daw.say("%s: %s", where, describe(values))
end

--------------------------------------------------------------------------------------------------
-- 32-bit float WAV files; channels[c][i] is sample i (1-based) of channel c.

function daw.write_wav(path, channels)
    local frames = #channels[1]
    local n = #channels
    local out = { "RIFF", string.pack("<I4", 36 + frames * n * 4), "WAVE",
                  "fmt ", string.pack("<I4I2I2I4I4I2I2", 16, 3, n, daw.rate, daw.rate * n * 4, n * 4, 32),
                  "data", string.pack("<I4", frames * n * 4) }
    for i = 1, frames do
        for c = 1, n do out[#out + 1] = string.pack("<f", channels[c][i]) end
    end
    daw.write_file(path, table.concat(out))
end

function daw.read_wav(path)
    local data = daw.read_file(path)
    if data:sub(1, 4) ~= "RIFF" or data:sub(9, 12) ~= "WAVE" then daw.fail("%s is not a WAV file", path) end
    local at, format, n, rate, bits = 13
    while at + 8 <= #data do
        local id, size = string.unpack("<c4I4", data, at)
        local body = at + 8
        if id == "fmt " then
            format, n, rate = string.unpack("<I2I2I4", data, body)
            bits = string.unpack("<I2", data, body + 14)
            if format == 0xFFFE then format = string.unpack("<I2", data, body + 24) end
        elseif id == "data" then
            if format ~= 3 or bits ~= 32 then
                daw.fail("%s is not 32-bit float (format %s, %s bits)", path, tostring(format), tostring(bits))
            end
            local channels = {}
            for c = 1, n do channels[c] = {} end
            local frames = size // (4 * n)
            local pos = body
            for i = 1, frames do
                for c = 1, n do
                    channels[c][i], pos = string.unpack("<f", data, pos)
                end
            end
            return channels, rate
        end
        at = body + size + (size % 2)
    end
    daw.fail("%s has no audio data", path)
end

-- Compares got[c][offset + i] with expected[c][i] for every sample of expected and fails at the
-- first difference, naming the frame (counted in the exported file), the channel and both values.
function daw.compare_audio(what, got, offset, expected)
    for c = 1, #expected do
        if got[c] == nil then daw.fail("%s: the export has no channel %d", what, c) end
    end
    local frames = #expected[1]
    if #got[1] < offset + frames then
        daw.fail("%s: the export holds %d frames, expected at least %d", what, #got[1], offset + frames)
    end
    for i = 1, frames do
        for c = 1, #expected do
            local g, e = got[c][offset + i], expected[c][i]
            if g ~= e then
                daw.fail("%s: first difference at frame %d, channel %d: expected %.9g, got %.9g",
                         what, offset + i - 1, c - 1, e, g)
            end
        end
    end
    daw.say("%s: %d frames x %d channels equal to the input", what, frames, #expected)
end

return daw
