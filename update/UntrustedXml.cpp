#include "UntrustedXml.h"

#include <cstring>
#include <limits>

namespace
{
    using Pointer = juce::String::CharPointerType;

    bool startsWith (Pointer p, const char* prefix) noexcept
    {
        return p.compareUpTo (juce::CharPointer_ASCII (prefix), (int) std::strlen (prefix)) == 0;
    }

    // Moves p, which is at the opening, past the first terminator after the opening (where JUCE's
    // parser looks: "<?>" and "<!-->" do not close themselves); false when there is none.
    bool skipPast (Pointer& p, const char* opening, const char* terminator) noexcept
    {
        p += (int) std::strlen (opening);
        const auto offset = p.indexOf (juce::CharPointer_ASCII (terminator));

        if (offset < 0)
            return false;

        p += offset + (int) std::strlen (terminator);
        return true;
    }

    // Moves p, which is at an '&', past a reference that JUCE's parser reads as a reference here
    // does: one of the five named ones or a numeric one closed by ';'. Anything else JUCE reads
    // its own way (an unknown name runs to the next ';', across markup), so it is refused.
    bool skipReference (Pointer& p) noexcept
    {
        ++p;

        for (auto* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            if (p.compareIgnoreCaseUpTo (juce::CharPointer_ASCII (name), (int) std::strlen (name)) == 0)
            {
                p += (int) std::strlen (name);
                return true;
            }
        }

        if (*p != '#')
            return false;

        ++p;
        const bool hex = *p == 'x' || *p == 'X';
        if (hex)
            ++p;

        int digits = 0;
        while (hex ? juce::CharacterFunctions::getHexDigitValue (*p) >= 0 : (*p >= '0' && *p <= '9'))
        {
            ++p;
            ++digits;
        }

        if (digits == 0 || digits > (hex ? 8 : 12) || *p != ';')
            return false;

        ++p;
        return true;
    }

    // Inside an element, JUCE's parser skips a processing instruction to find what comes next,
    // and when that is text it goes back to before the instruction, which its text reading
    // cannot pass: it loops for ever.
    bool isFollowedByCharacterData (Pointer p) noexcept
    {
        for (;;)
        {
            p.incrementToEndOfWhitespace();

            if (startsWith (p, "<!--"))
            {
                if (! skipPast (p, "<!--", "-->"))
                    return false;
            }
            else if (startsWith (p, "<?"))
            {
                if (! skipPast (p, "<?", "?>"))
                    return false;
            }
            else
            {
                return ! p.isEmpty() && *p != '<';
            }
        }
    }

    bool isIdentifierChar (juce::juce_wchar c) noexcept
    {
        if (c < 160)
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                     || c == '_' || c == '-' || c == ':' || c == '.';

        return juce::CharacterFunctions::isLetterOrDigit (c);
    }

    // Moves p, which is at a start tag's '<', past the tag, reading it as JUCE's parser does:
    // a name, then attributes written name="value" or name='value', then '>' or "/>". Anything
    // else is a tag that parser gives up on halfway, reading on from wherever it stopped, so the
    // tag is refused.
    bool skipStartTag (Pointer& p, int& depth) noexcept
    {
        ++p;
        p.incrementToEndOfWhitespace();

        if (! isIdentifierChar (*p))
            return false;

        while (isIdentifierChar (*p))
            ++p;

        for (;;)
        {
            p.incrementToEndOfWhitespace();

            if (*p == '/' && p[1] == '>')
            {
                p += 2;
                return true;
            }

            if (*p == '>')
            {
                ++p;
                return ++depth <= UntrustedXml::maxNestingDepth;
            }

            if (! isIdentifierChar (*p))
                return false;

            while (isIdentifierChar (*p))
                ++p;

            p.incrementToEndOfWhitespace();

            if (*p != '=')
                return false;

            ++p;
            p.incrementToEndOfWhitespace();

            const auto quote = *p;
            if (quote != '"' && quote != '\'')
                return false;

            for (++p; *p != quote;)
            {
                if (p.isEmpty())
                    return false;

                if (*p == '&')
                {
                    if (! skipReference (p))
                        return false;
                }
                else
                {
                    ++p;
                }
            }

            ++p;
        }
    }

    // Walks the markup as JUCE's parser will, without building anything, and answers whether
    // every construct is one that parser handles in bounded time, memory and stack.
    bool isSafeForJuceParser (Pointer p)
    {
        int depth = 0;

        while (! p.isEmpty())
        {
            if (*p == '&')
            {
                if (! skipReference (p))
                    return false;

                continue;
            }

            if (*p != '<')
            {
                ++p;
                continue;
            }

            if (startsWith (p, "<!--"))
            {
                if (! skipPast (p, "<!--", "-->"))
                    return false;
            }
            else if (startsWith (p, "<![CDATA["))
            {
                if (! skipPast (p, "<![CDATA[", "]]>"))
                    return false;
            }
            else if (startsWith (p, "<?"))
            {
                if (! skipPast (p, "<?", "?>") || (depth > 0 && isFollowedByCharacterData (p)))
                    return false;
            }
            else if (startsWith (p, "<!"))
            {
                return false; // DOCTYPE, ENTITY and the other declarations
            }
            else if (startsWith (p, "</"))
            {
                if (! skipPast (p, "</", ">"))
                    return false;

                depth = juce::jmax (0, depth - 1);
            }
            else if (! skipStartTag (p, depth))
            {
                return false;
            }
        }

        return true;
    }
}

std::unique_ptr<juce::XmlElement> UntrustedXml::parse (const juce::String& text)
{
    if (! isSafeForJuceParser (text.getCharPointer()))
        return {};

    return juce::XmlDocument (text).getDocumentElement();
}

juce::String UntrustedXml::textFromBytes (const void* data, size_t size)
{
    if (data == nullptr || size == 0 || size > (size_t) std::numeric_limits<int>::max()
         || (size == 3 && juce::CharPointer_UTF8::isByteOrderMark (data)))
        return {};

    return juce::String::createStringFromData (data, (int) size);
}

std::unique_ptr<juce::XmlElement> UntrustedXml::parseFile (const juce::File& file, juce::int64 maxBytes)
{
    if (! file.existsAsFile() || file.getSize() > maxBytes)
        return {};

    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    juce::MemoryBlock data;

    // The file may have grown since its size was read.
    if (in.readIntoMemoryBlock (data, (ssize_t) maxBytes + 1) > (size_t) maxBytes)
        return {};

    return parse (textFromBytes (data.getData(), data.getSize()));
}
