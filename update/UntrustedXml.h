#pragma once

#include <juce_core/juce_core.h>

/** Parses XML that comes from outside the plug-in (the network or a file anyone could have
    written) with JUCE's parser, after refusing what that parser cannot take safely: it recurses
    once per nesting level and expands DTD entities without bound, and an external entity would
    read local files. */
namespace UntrustedXml
{
    /** Deeper documents are refused; the formats read here need two levels. */
    constexpr int maxNestingDepth = 32;

    /** The document's root element, or nullptr when the text is not XML or is refused: a DTD or
        any other markup declaration, nesting deeper than maxNestingDepth, or an unterminated
        comment, CDATA section, processing instruction, tag or attribute value. */
    std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

    /** Bytes from outside as text, as JUCE's String::createStringFromData reads them (UTF-8 or
        UTF-16 with or without a byte-order mark, else Windows-1252), except that a UTF-8
        byte-order mark with nothing after it, which that function reads one byte past, is the
        empty text. */
    juce::String textFromBytes (const void* data, size_t size);

    /** The root element of a file's document, or nullptr when the file is missing, unreadable,
        larger than maxBytes or refused by parse(). */
    std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file, juce::int64 maxBytes);
}
