// AAX_CString: the library's string, an owned byte string that may hold any byte values.
#pragma once

#include <string>

#include "AAX_IString.h"

class AAX_CString : public AAX_IString
{
public:
    AAX_CString();
    AAX_CString(const char* text);
    AAX_CString(const AAX_IString& other);
    AAX_CString(const AAX_CString& other);
    ~AAX_CString() override;

    uint32_t Length() const override;
    uint32_t MaxLength() const override;
    const char* Get() const override;
    void Set(const char* text) override;
    AAX_IString& operator=(const char* text) override;
    AAX_IString& operator=(const AAX_IString& other) override;

    // Copies every byte, embedded NULs included.
    AAX_CString& operator=(const AAX_CString& other);

    // Comparisons stop at the first NUL of each text.
    bool operator==(const AAX_CString& other) const;
    bool operator!=(const AAX_CString& other) const;
    bool operator!=(const char* text) const;

    // index must be below Length().
    char operator[](uint32_t index) const;

    void Clear();

    // Removes count bytes from pos, or up to the end; throws std::out_of_range when pos > Length().
    AAX_CString& Erase(uint32_t pos, uint32_t count);

    // Hands count bytes from pos (fewer at the end) to out.Set; throws std::out_of_range when pos > Length().
    void SubString(uint32_t pos, uint32_t count, AAX_IString& out) const;

    // Appends value in fixed-point notation with precision decimals and '.' as the point, whatever the locale.
    AAX_CString& AppendNumber(double value, int32_t precision);

    // Reads a decimal number from the start of the text, after white space; false and 0 when there
    // is none or it does not fit a double.
    bool ToDouble(double& out) const;

protected:
    // Any bytes, embedded NULs included; std::string keeps a NUL after the last one for Get().
    std::string mText;
};
