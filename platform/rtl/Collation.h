#pragma once
// Text comparison by the user's locale collation, as Windows' AnsiCompareStr and AnsiCompareText compare: letters
// in the language's alphabetic order, accents after their base letter. A locale without a language of its own
// ("C", "POSIX") collates as American English.
#include <memory>
#include <string>
#include <vector>

// Negative, 0 or positive; the case decides only between texts that differ in nothing else.
int AnsiCompareStr(const std::string& a, const std::string& b);
// The same with case ignored.
int AnsiCompareText(const std::string& a, const std::string& b);

// Collation keys of many texts, made once so that sorting compares keys instead of collating each pair again.
class TCollationKeys {
public:
    explicit TCollationKeys(bool CaseSensitive);
    ~TCollationKeys();
    TCollationKeys(const TCollationKeys&) = delete;
    TCollationKeys& operator=(const TCollationKeys&) = delete;

    // Appends the key of a text; keys are numbered in the order they were added.
    void Add(const std::string& text);
    int Count() const;
    // As AnsiCompareStr (AnsiCompareText) of the two texts: negative, 0 or positive.
    int Compare(int i, int j) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
