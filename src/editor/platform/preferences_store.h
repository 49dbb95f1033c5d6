#pragma once

#include <optional>
#include <QString>

namespace plimsy {

// The key-value preferences of the app ("dark_mode", the autosaved song and
// what recovering it needs).
class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;
    // Nothing when the key is absent or does not hold a boolean.
    virtual std::optional<bool> boolValue(const QString &key) const = 0;
    // Nothing when the key is absent.
    virtual std::optional<QString> textValue(const QString &key) const = 0;
    virtual void setBool(const QString &key, bool value) = 0;
    virtual void setText(const QString &key, const QString &value) = 0;
};

} // namespace plimsy
