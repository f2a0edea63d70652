-- States Velmora did not write, one track each, and what Velmora must hold after Ardour loads
-- them: expect = nil means untouched (a fresh instance), otherwise the values by index as Velmora
-- reads them (a VST3 holds them within 0..1).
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
    -- Exponents too long for JUCE's own reader read as the infinity or zero they stand for; both
    -- the long one a fuzzer found and a short one.
    { track = "HugeExponent", blob = daw.blob(daw.state_xml({
          "1666666666E66666666666666666666666666666666666666666666666666669944444N4u4444444N4444444449.0",
          "1e-99999999999", "1E99999999999", 0.5 })),
      expect = { math.huge, 0.0, 1.0, 0.5, 0.0, 0.0, 0.0 } },
    -- The root tag is compared ignoring case.
    { track = "LowerCase",   blob = daw.blob(daw.state_xml(values, "myPluginSettings")), expect = values },
}
