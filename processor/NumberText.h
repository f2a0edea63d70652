#pragma once

#include <juce_core/juce_core.h>

/** Reads the number at the start of a text as juce::String::getDoubleValue does: the same value
    for every text that JUCE reads within its own limits (signs, decimal points, exponents, leading
    white space, anything after the number ignored; no number reads as 0).

    JUCE adds up an exponent in a plain int, so an exponent near or beyond 2^31 is undefined
    behaviour there. Such a text reads here as the value it stands for: an infinity or a zero of
    its sign, or the number itself where its digits bring it back into range. */
double readNumber (const juce::String& text) noexcept;
