#pragma once

#include "shell/registry/RegValue.h"

#include <QString>

/** One instruction of a registry-export file, in file order. */
struct RegFileOp {
    enum Kind { CreateKey, DeleteKey, SetValue, DeleteValue };

    Kind kind = CreateKey;
    /** Key path below HKEY_CURRENT_USER ("" for the root). */
    QString keyPath;
    /** SetValue: the value; DeleteValue: only its name. */
    RegValue value;
};
