#pragma once

#include <QString>

namespace dalvira {

// SQLite and the operating system report failures in English ("database or disk is full",
// "Permission denied"), and Qt sometimes only as "Unknown error". The user needs the reason in
// Turkish; the original text stays after it, in brackets, for diagnosis.

// The message with the first engine or system text it recognises preceded by its Turkish
// reason: "... oluşturulamadı: No space left on device" becomes "... oluşturulamadı: Diskte
// yer kalmadı (No space left on device)". Texts it does not recognise, and messages already
// explained, are returned unchanged.
QString withStorageReason(const QString &message);

// The Turkish reason of an errno value followed by the system's own text.
QString systemErrorText(int errnoValue);

} // namespace dalvira
