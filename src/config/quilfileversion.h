#pragma once

#include <QMap>
#include <QString>
#include <QtGlobal>

struct TFileVersion {
    quint16 Major = 0;
    quint16 Minor = 0;
    quint16 Release = 0;
    quint16 Build = 0;
};

// Reads the version information stored inside an executable: the version resource on
// Windows, the ".note.quil.version" ELF note that our build puts into every executable
// elsewhere. Reading a file without it raises EOSError, as the platform does.
class TQuilFileVersion {
public:
    TQuilFileVersion() = default;
    explicit TQuilFileVersion(const QString& fileName);

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& valor);  // reads the version again
    const TFileVersion& FileVersion() const { return FFileVersion; }
    const QString& Prefijo() const { return FPrefijo; }
    void SetPrefijo(const QString& valor) { FPrefijo = valor; }
    // Prefijo followed by Major.Minor.Release.Build.
    QString Version() const;

    void Actualizar();

    // The text values of the version information (CompanyName, FileDescription,
    // FileVersion, ProductName, ...), read by the last Actualizar.
    const QMap<QString, QString>& Cadenas() const { return FCadenas; }

    // The running executable's own file.
    static QString EjecutableActual();

private:
    QString FFileName;
    TFileVersion FFileVersion;
    QString FPrefijo;
    QMap<QString, QString> FCadenas;
};
