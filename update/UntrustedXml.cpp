#include "UntrustedXml.h"

#include <cstring>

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
            else
            {
                // A start tag: find its end outside quoted attribute values.
                ++p;
                juce::juce_wchar quote = 0;
                juce::juce_wchar previous = 0;
                bool afterEquals = false;

                for (;;)
                {
                    const auto c = p.getAndAdvance();

                    if (c == 0)
                        return false;

                    if (quote != 0)
                    {
                        if (c == quote)
                            quote = 0;
                        else if (c == '&')
                        {
                            --p;
                            if (! skipReference (p))
                                return false;
                        }
                    }
                    else if (c == '"' || c == '\'')
                    {
                        // JUCE's parser reads a quoted value only after an attribute's '='; any
                        // other quote makes it give up on the tag and read on as this walk does not.
                        if (! afterEquals)
                            return false;

                        quote = c;
                        afterEquals = false;
                    }
                    else if (! (juce::CharacterFunctions::isLetterOrDigit (c) || juce::CharacterFunctions::isWhitespace (c)
                                 || c == '_' || c == '-' || c == ':' || c == '.' || c == '=' || c == '/' || c == '>'))
                    {
                        // JUCE's parser gives up on the tag at any other character and reads on
                        // as it will, not as this walk does.
                        return false;
                    }
                    else if (c == '=')
                    {
                        afterEquals = true;
                    }
                    else if (! juce::CharacterFunctions::isWhitespace (c))
                    {
                        afterEquals = false;
                    }

                    if (quote == 0 && c == '>')
                    {
                        if (previous != '/' && ++depth > UntrustedXml::maxNestingDepth)
                            return false;

                        break;
                    }

                    previous = c;
                }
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

    return parse (juce::String::createStringFromData (data.getData(), (int) data.getSize()));
}
