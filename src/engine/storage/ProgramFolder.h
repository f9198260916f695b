#pragma once

#include "common/Result.h"

#include <QString>

namespace dalvira {

// The program folder with a trailing "/": every file path is formed from it.
// The executable's folder when it holds AnaData/ and is writable (a portable install),
// otherwise the user's data folder; tests and the command line set it explicitly.
QString GetPathPath();

// Sets the program folder (a trailing "/" is added when missing).
void setProgramFolder(const QString &folder);

// The folder GetPathPath falls back to when none was set: the executable's folder when it
// holds AnaData/ and is writable, otherwise "<XDG data home>/Dalvira/". Trailing "/".
QString defaultProgramFolder();

// Where the screens write their exports for the user to open and keep: the program folder's
// "Raporlar/" (made by the screen when missing), never the temporary folder.
QString exportFolder();

// Lays out a user's program folder from an installed one (templateFolder, e.g. the build's
// program folder): copies every file that target lacks (AnaData/*.mdb, SiteAna.mdb, Kasa.mdb,
// help topics, documents, list files) and creates Data/ and Yedek/. An existing file is never
// overwritten, so running it on a folder in use only fills gaps. Executables are not copied.
Result layOutProgramFolder(const QString &target, const QString &templateFolder);

// The program's start on its folder: a folder other than the installed one (installedFolder,
// the executable's) is laid out from it, so a first start finds its files and a later one gets
// what it lacks. The program and the command line both start through here.
Result prepareProgramFolder(const QString &folder, const QString &installedFolder);

// What a folder named as the program folder holds. A program folder has AnaData/Genel.mdb.
enum class FolderContents { Missing, Empty, ProgramFolder, Other };
FolderContents programFolderContents(const QString &folder);

// "\"<folder>\" bir program klasörü değil: AnaData/Genel.mdb bulunamadı."
QString notAProgramFolderMessage(const QString &folder);

} // namespace dalvira
