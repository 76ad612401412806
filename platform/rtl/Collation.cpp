/*
 * Compares texts by the user's locale collation through Qt's QCollator, reducing each result to
 * -1, 0 or 1. The free functions reuse one cached collator per case mode and thread.
 * TCollationKeys makes its own collator and stores one sort key per added text, so a sort compares
 * keys instead of collating each pair again.
 */
#include "platform/rtl/Collation.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QString>

namespace {

QLocale CollationLocale()
{
    const QLocale system = QLocale::system();
    // A C locale has no language of its own, so American English rules are used instead.
    return system.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : system;
}

QCollator MakeCollator(bool caseSensitive)
{
    QCollator collator(CollationLocale());
    collator.setCaseSensitivity(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    return collator;
}

// One collator per kind and thread: making one loads the locale's rules.
const QCollator& Collator(bool caseSensitive)
{
    // Each thread builds both collators once, on its first call, and reuses them afterwards.
    thread_local const QCollator sensitive = MakeCollator(true);
    thread_local const QCollator insensitive = MakeCollator(false);
    return caseSensitive ? sensitive : insensitive;
}

// Maps any comparison result to -1, 0 or 1: 7 gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

int AnsiCompareStr(const std::string& a, const std::string& b)
{
    return Sign(Collator(true).compare(QString::fromStdString(a), QString::fromStdString(b)));
}

int AnsiCompareText(const std::string& a, const std::string& b)
{
    return Sign(Collator(false).compare(QString::fromStdString(a), QString::fromStdString(b)));
}

struct TCollationKeys::TImpl {
    explicit TImpl(bool caseSensitive) : Collator(MakeCollator(caseSensitive)) {}
    QCollator Collator;
    std::vector<QCollatorSortKey> Keys;
};

TCollationKeys::TCollationKeys(bool CaseSensitive) : FImpl(std::make_unique<TImpl>(CaseSensitive)) {}

TCollationKeys::~TCollationKeys() = default;

void TCollationKeys::Add(const std::string& text)
{
    FImpl->Keys.push_back(FImpl->Collator.sortKey(QString::fromStdString(text)));
}

int TCollationKeys::Count() const { return static_cast<int>(FImpl->Keys.size()); }

// Indexes are not checked, so i and j must lie in 0 .. Count - 1. All keys come from the one
// collator, so any two of them can be compared.
int TCollationKeys::Compare(int i, int j) const { return Sign(FImpl->Keys[i].compare(FImpl->Keys[j])); }
