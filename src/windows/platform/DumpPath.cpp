/*
 * Picks the dump file's path by platform, without creating or opening the file.
 */
#include "windows/platform/DumpPath.h"

#include <QDir>

namespace Mendrova {

std::string DumpFilePath()
{
#ifdef Q_OS_WIN
    return "C:\\Cmd.txt";
#else
    return QDir(QDir::homePath()).filePath(QStringLiteral("Cmd.txt")).toStdString();
#endif
}

}  // namespace Mendrova
