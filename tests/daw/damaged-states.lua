-- States Velmora did not write, one track each, and what Velmora must hold after Ardour loads
-- them: expect = nil means untouched (a fresh instance), otherwise the values by index.
-- Every damaged blob carries values other than the defaults, so one that is wrongly accepted shows.
local here = debug.getinfo(1, "S").source:match("^@(.*)/[^/]*$") or "."
local daw = dofile(here .. "/daw.lua")

local values = daw.values("expect")
local text = daw.state_xml(values)

return {
    { track = "WrongMagic",  blob = daw.blob(text, nil, "VC3!") },
    { track = "ForeignTag",  blob = daw.blob(daw.state_xml(values, "OTHERSETTINGS")) },
    { track = "CutShort",    blob = daw.blob(text:sub(1, #text - 30)) },
    { track = "Binary",      blob = daw.blob(string.rep("\xff\x00\xfe<\x01", 40)) },
    { track = "EmptyText",   blob = daw.blob("") },
    { track = "DeepNesting", blob = daw.blob(string.rep("<MYPLUGINSETTINGS>", 100000)) },
    -- The length field is not trusted beyond the data: the text that is there is read.
    { track = "LongLength",  blob = daw.blob(text, 0x7fffffff), expect = values },
    -- Missing attributes set their parameters to 0.
    { track = "TwoValues",   blob = daw.blob(daw.state_xml({ 0.25, 0.98 })),
      expect = { 0.25, 0.98, 0.0, 0.0, 0.0, 0.0, 0.0 } },
    -- The root tag is compared ignoring case.
    { track = "LowerCase",   blob = daw.blob(daw.state_xml(values, "myPluginSettings")), expect = values },
}
