/*
 * Gives each test its own temporary folder, removed with the object; Ruta returns the folder
 * itself or a path inside it.
 */
#pragma once

#include "qtgtest.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A fresh folder per test, removed afterwards.
class TCarpetaPrueba {
public:
    TCarpetaPrueba() { EXPECT_TRUE(FDir.isValid()); }
    QString Ruta(const QString& nombre = QString()) const
    {
        return nombre.isEmpty() ? FDir.path() : QDir(FDir.path()).filePath(nombre);
    }

private:
    QTemporaryDir FDir;
};
