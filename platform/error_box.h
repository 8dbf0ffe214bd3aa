#pragma once

#include "platform/services.h"

namespace pomurako::platform {

// The error box, captioned with the application title.
class MessageBoxErrorReporter final : public ErrorReporter {
public:
    explicit MessageBoxErrorReporter(QString title) : title_(std::move(title)) {}
    void ShowError(const QString& text) override;

private:
    QString title_;
};

}  // namespace pomurako::platform
