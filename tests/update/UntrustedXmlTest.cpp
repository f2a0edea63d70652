/*
 * Checks UntrustedXml against juce::parseXML. Every AcceptedDocument row must give the same
 * element tree JUCE builds. Every RefusedDocument row must give nullptr: deep nesting, DTDs,
 * entity tricks, unterminated constructs and malformed markup. Further tests cover parseFile's
 * inclusive byte limit and its refusal of missing files and folders, and textFromBytes on a
 * byte-order mark with and without text after it.
 */
#include "UntrustedXml.h"
#include "UpdateTestSupport.h"

#include <gtest/gtest.h>

namespace
{
    juce::String repeated (const std::string& text, int times)
    {
        std::string result;

        for (int i = 0; i < times; ++i)
            result += text;

        return juce::String (result);
    }

    juce::String nested (int depth)
    {
        // nested (3) gives three opening "<a>" followed by three closing "</a>", so the depth
        // counts every open element, the root included.
        return repeated ("<a>", depth) + repeated ("</a>", depth);
    }

    struct Document
    {
        const char* what;
        juce::String text;
    };

    // Lets gtest print each row by its description when an assertion fails.
    std::ostream& operator<< (std::ostream& out, const Document& d)     { return out << d.what; }

    class AcceptedDocument : public ::testing::TestWithParam<Document> {};
    class RefusedDocument  : public ::testing::TestWithParam<Document> {};
}

TEST_P (AcceptedDocument, ParsesExactlyAsJuceDoes)
{
    const auto& text = GetParam().text;
    const auto parsed = UntrustedXml::parse (text);
    const auto expected = juce::parseXML (text);

    // Each accepted row must also be valid for JUCE itself. A row JUCE rejects fails here instead
    // of silently testing nothing.
    ASSERT_NE (expected, nullptr);
    ASSERT_NE (parsed, nullptr);
    // Comparing the serialised trees checks tag names, attributes, decoded entities, text and
    // element order in one assertion, not merely that both parsed.
    EXPECT_EQ (parsed->toString(), expected->toString());
}

// The nesting row is exactly maxNestingDepth levels deep and the refused list has maxNestingDepth
// + 1, so together they pin the limit. The 5000 siblings show that the limit counts depth, not
// elements.
INSTANTIATE_TEST_SUITE_P (UntrustedXml, AcceptedDocument, ::testing::Values (
    Document { "plain list", "<list><p name=\"Velmora\" version=\"1.3\"/><q name=\"Other\" version=\"2\"></q></list>" },
    Document { "instruction before an element", "<list><?pi?>\n<!-- c --><?pi?><p/>text</list>" },
    Document { "header, comments and instructions", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- c -->\n<list><?pi x?><!-- <!DOCTYPE no> --><p/></list>" },
    Document { "declarations inside CDATA", "<list><![CDATA[<!DOCTYPE x [<!ENTITY e \"y\">]> <a><a><a>]]></list>" },
    Document { "markup inside attribute values", "<list note='<a><a> />' other=\"/>\"><p a=\"&lt;b&gt;\"/></list>" },
    Document { "built-in and numeric entities", "<list><p name=\"A&amp;B\" v=\"&#49;&#x2E;\"/>x &quot;y&quot;</list>" },
    Document { "text around the root", "  \n<list>t<p/>u</list>  trailing" },
    Document { "the deepest nesting allowed", nested (UntrustedXml::maxNestingDepth) },
    Document { "many siblings", "<list>" + repeated ("<p name=\"x\" version=\"1\"/>", 5000) + "</list>" }),
    UpdateTest::nameOfRow<Document>);

TEST_P (RefusedDocument, GivesNoElement)
{
    EXPECT_EQ (UntrustedXml::parse (GetParam().text), nullptr);
}

// The deep rows go far past any limit, with 200000 and 100000 levels. The second puts "/>" inside
// attribute values, so a scanner that took those for self-closing tags would count no depth at
// all.
INSTANTIATE_TEST_SUITE_P (UntrustedXml, RefusedDocument, ::testing::Values (
    Document { "empty text", "" },
    Document { "not XML", "Velmora 1.3.0" },
    Document { "one level too deep", nested (UntrustedXml::maxNestingDepth + 1) },
    Document { "very deep nesting, unclosed", "<list>" + repeated ("<a>", 200000) },
    Document { "very deep nesting behind self-closing lookalikes", repeated ("<a x=\"/>\">", 100000) },
    Document { "entity expansion (DTD)",
               "<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
               "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
               "<l><p name=\"&d;&d;&d;&d;&d;&d;&d;&d;\"/></l>" },
    Document { "external entity", "<!DOCTYPE l SYSTEM \"/etc/passwd\"><l>&x;</l>" },
    Document { "entity declaration without DTD", "<l><!ENTITY e \"x\"><p/></l>" },
    Document { "declaration in lower case", "<!doctype l><l/>" },
    Document { "unterminated comment", "<list><p/><!-- " },
    Document { "unterminated CDATA", "<list><![CDATA[ <p/>" },
    Document { "unterminated instruction", "<?xml version=\"1.0\"<list/>" },
    Document { "unterminated attribute value", "<list a=\"x><p/></list>" },
    Document { "unterminated tag", "<list" },
    Document { "hexadecimal reference cut off by the end", "<U>&#x" },
    Document { "unknown entity named as markup", "<a>&<a>&#X;" },
    Document { "entity inside a tag", "<a><a&<a>&#X;" },
    Document { "stray character after an attribute", "<l><p n=\"x\".0\xe2\x80\xb9\"/><?\"?> t</l>" },
    Document { "instruction followed by text", "<list><?pi x?> <!-- c --> text</list>" },
    Document { "instruction that seems to close at once", "<V><?><>?>[" },
    Document { "quote not after an attribute's '='", "<Plug>\n<r ver8\"rsis>\n<?\?>\x01\xd2 >\"rsios>\n" },
    Document { "unknown entity running across markup", "<a>#&A a7</;<?\?>*\x01" "Aa" },
    Document { "unknown entity in an attribute value", "<a b=\"&x\"><?x?>t;\"/></a>" }),
    UpdateTest::nameOfRow<Document>);

TEST (UntrustedXmlFile, ReadsOnlyFilesWithinTheirSizeLimit)
{
    const auto folder = UpdateTest::makeTemporaryFolder ("xml");
    const auto file = folder.getChildFile ("record.xml");
    ASSERT_TRUE (file.replaceWithText ("<UpdateCheck Velmora=\"20240101T000000.000Z\"/>"));

    // The limit is inclusive: passing the file's exact size reads it, and one byte less refuses
    // it.
    const auto root = UntrustedXml::parseFile (file, file.getSize());
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->getStringAttribute ("Velmora"), "20240101T000000.000Z");

    EXPECT_EQ (UntrustedXml::parseFile (file, file.getSize() - 1), nullptr);
    // A path that does not exist and a path that is a folder both give nullptr rather than an
    // empty element.
    EXPECT_EQ (UntrustedXml::parseFile (folder.getChildFile ("missing.xml"), 1000), nullptr);
    EXPECT_EQ (UntrustedXml::parseFile (folder, 1000), nullptr);
}

// JUCE's decoding reads one byte past a UTF-8 byte-order mark with nothing after it; the buffers
// are exactly as long as their bytes so that AddressSanitizer sees any such read.
TEST (UntrustedXmlText, DecodesBytesWithoutReadingPastThem)
{
    // Copies the bytes into a vector exactly as long as they are, so no terminator follows that a
    // decoder could lean on.
    const auto decode = [] (std::initializer_list<unsigned char> bytes)
    {
        std::vector<unsigned char> exact (bytes);
        return UntrustedXml::textFromBytes (exact.data(), exact.size());
    };

    // A byte-order mark with nothing after it decodes to empty text, and one followed by markup is
    // dropped from the result.
    EXPECT_EQ (decode ({ 0xEF, 0xBB, 0xBF }), juce::String());
    EXPECT_EQ (decode ({ 0xEF, 0xBB, 0xBF, '<', 'a', '/', '>' }), "<a/>");
    EXPECT_EQ (decode ({ '<', 'a', '/', '>' }), "<a/>");
    // A null pointer with length zero is accepted and gives empty text.
    EXPECT_EQ (UntrustedXml::textFromBytes (nullptr, 0), juce::String());
}
