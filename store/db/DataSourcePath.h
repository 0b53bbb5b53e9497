#pragma once

#include <QString>

namespace ruro {

// The file named by a connection string's "Data Source": backslashes become slashes,
// a relative path is taken from the current directory, and a component whose case
// differs from the one on disk is matched case-insensitively, as the paths were
// written for a file system that ignores case.
QString resolveDataSourcePath(const QString& dataSource);

} // namespace ruro
