/*
 * Translates English failure texts by table lookup. withStorageReason scans kReasons in order and,
 * for the first engine text found anywhere in the message, puts its Turkish reason in front with
 * the original words in brackets. systemErrorText passes strerror's text through the same path.
 */
#include "storage/StorageErrorText.h"

#include <cstring>

namespace dalvira {

namespace {

struct Reason
{
    const char *engineText; // as SQLite's sqlite3_errstr() or strerror() words it
    const char *turkish;
};

// Longer texts come before the shorter ones they contain ("access permission denied" before
// "permission denied"), so the whole engine text is the one explained.
constexpr Reason kReasons[] = {
    {"database or disk is full", "Diskte yer kalmadı"},
    {"No space left on device", "Diskte yer kalmadı"},
    {"Disk quota exceeded", "Disk kotası doldu"},
    {"database table is locked", "Dosya başka bir işlem tarafından kilitli"},
    {"database schema is locked", "Dosya başka bir işlem tarafından kilitli"},
    {"database is locked", "Dosya başka bir işlem tarafından kilitli"},
    {"Device or resource busy", "Dosya başka bir program tarafından kullanılıyor"},
    {"Text file busy", "Dosya başka bir program tarafından kullanılıyor"},
    {"attempt to write a readonly database", "Dosyaya yazma izni yok (salt okunur)"},
    {"Read-only file system", "Disk salt okunur, yazılamıyor"},
    {"access permission denied", "Dosyaya erişim izni yok"},
    {"authorization denied", "Dosyaya erişim izni yok"},
    {"Permission denied", "Dosyaya erişim izni yok"},
    {"Operation not permitted", "Bu işleme izin verilmiyor"},
    {"disk I/O error", "Disk okuma/yazma hatası"},
    {"Input/output error", "Disk okuma/yazma hatası"},
    {"database disk image is malformed", "Veritabanı dosyası bozuk"},
    {"file is not a database", "Dosya bir veritabanı dosyası değil"},
    {"unable to open database file", "Veritabanı dosyası açılamadı"},
    {"No such file or directory", "Dosya ya da klasör bulunamadı"},
    {"Is a directory", "Bu ad bir klasörün, dosyanın değil"},
    {"out of memory", "Bellek yetersiz"},
    {"Cannot allocate memory", "Bellek yetersiz"},
    {"Unknown error", "Bilinmeyen bir hata"},
};

} // namespace

QString withStorageReason(const QString &message)
{
    for (const Reason &reason : kReasons) {
        const QString engine = QString::fromUtf8(reason.engineText);
        // The match ignores case, so "permission denied" in lower case still finds the "Permission
        // denied" entry.
        const qsizetype at = message.indexOf(engine, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        const QString turkish = QString::fromUtf8(reason.turkish);
        // Explained once already (a message passed on through two layers).
        if (message.contains(turkish + QStringLiteral(" (")))
            return message;
        QString explained = message;
        // Only the first occurrence is replaced, and the bracket keeps the message's own spelling
        // taken by mid(): "x: PERMISSION DENIED" becomes "x: Dosyaya erişim izni yok (PERMISSION
        // DENIED)".
        explained.replace(at, engine.size(),
                          turkish + QStringLiteral(" (") + message.mid(at, engine.size()) +
                              QLatin1Char(')'));
        return explained;
    }
    return message;
}

QString systemErrorText(int errnoValue)
{
    // strerror's text is read in the local 8-bit encoding; a text the table does not hold is
    // returned as the system gave it.
    return withStorageReason(QString::fromLocal8Bit(std::strerror(errnoValue)));
}

} // namespace dalvira
