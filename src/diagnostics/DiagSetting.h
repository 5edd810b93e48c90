#pragma once
// One key of a service's section in the diagnostic configuration file: how it is written, how it is read back
// and its default. A service keeps its keys in the order its SaveConfig writes them.
#include <QString>

#include <cstdint>
#include <vector>

namespace platform {
class PrivateProfile;
}

enum class DiagKeyFormat {
    Dec,    // "%d"
    Hex,    // "%X"
    Hex02,  // "%02X"
    Text,   // as stored
    Record, // hexadecimal byte text; written with every CR made a blank and every LF removed
};

struct DiagSetting {
    DiagSetting(const char *k, DiagKeyFormat w, DiagKeyFormat r, const char *d, int buffer = 260)
        : key(k), write(w), read(r), defaultValue(d), bufferLength(buffer)
    {
    }

    const char *key;
    DiagKeyFormat write;
    DiagKeyFormat read; // Dec or Hex for numbers, Text or Record for texts
    const char *defaultValue;
    int bufferLength;             // characters read, the terminating one included
    const char *iniKey = nullptr; // the key in the service INI file when it is not the same
    bool typed = false;           // a text the user types: saved so that it reads back as typed
    uint32_t value = 0;           // numbers
    QString text;                 // texts and records

    bool IsText() const { return read == DiagKeyFormat::Text || read == DiagKeyFormat::Record; }
    // The value from its default (a number scanned, a text as it is).
    void SetDefault();
    void Load(const platform::PrivateProfile &ini, const QString &section);
    void Save(const platform::PrivateProfile &ini, const QString &section) const;
};

// The setting with another key in the service INI file.
inline DiagSetting WithIniKey(DiagSetting s, const char *iniKey)
{
    s.iniKey = iniKey;
    return s;
}

// The settings of a section, found by key.
class DiagSettings {
public:
    DiagSettings() = default;
    explicit DiagSettings(std::vector<DiagSetting> keys);
    DiagSetting *Find(const char *key);
    const DiagSetting *Find(const char *key) const;
    uint32_t Value(const char *key) const;
    void SetValue(const char *key, uint32_t value);
    void SetDefaults();
    void Load(const QString &path, const QString &section);
    void Save(const QString &path, const QString &section) const;
    std::vector<DiagSetting> &Keys() { return m_keys; }

private:
    std::vector<DiagSetting> m_keys;
};
