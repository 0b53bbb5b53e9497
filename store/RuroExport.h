#pragma once

#include <QtCore/qglobal.h>

#if defined(RURO_BUILDING_LIBRARY)
#define RURO_EXPORT Q_DECL_EXPORT
#else
#define RURO_EXPORT Q_DECL_IMPORT
#endif
