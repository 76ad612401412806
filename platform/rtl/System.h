#pragma once
// Base object, exceptions and the small runtime every layer of the program uses.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Root of every error the program raises; Message() is the text shown to the user.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    const std::string& Message() const { return FMessage; }
    void SetMessage(const std::string& message) { FMessage = message; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

#define CORVANE_EXCEPTION(Name, Base)          \
    class Name : public Base {                 \
    public:                                    \
        using Base::Base;                      \
    };

CORVANE_EXCEPTION(EConvertError, Exception)
CORVANE_EXCEPTION(EVariantError, Exception)
CORVANE_EXCEPTION(EVariantTypeCastError, EVariantError)
CORVANE_EXCEPTION(EInOutError, Exception)
CORVANE_EXCEPTION(EStreamError, Exception)
CORVANE_EXCEPTION(EFCreateError, EStreamError)
CORVANE_EXCEPTION(EFOpenError, EStreamError)
CORVANE_EXCEPTION(EWriteError, EStreamError)
CORVANE_EXCEPTION(EReadError, EStreamError)
CORVANE_EXCEPTION(EListError, Exception)
CORVANE_EXCEPTION(EOSError, Exception)
CORVANE_EXCEPTION(EAbort, Exception)
CORVANE_EXCEPTION(EInvalidOperation, Exception)
CORVANE_EXCEPTION(EInvalidArgument, Exception)

// Silent exception: unwinds without a message box.
[[noreturn]] void Abort();
