#pragma once

#include "config/archivoini.h"

#include <QRect>
#include <QString>
#include <memory>

// The program's settings in config.ini beside the executable.
class TBaseConfig {
public:
    // Opens config.ini beside the running executable, or the given file (the command line's
    // --config and the tests). Never fails: a missing file is created by the first write.
    explicit TBaseConfig(const QString& archivo = QString());
    virtual ~TBaseConfig();

    // "%sconfig.ini" formatted with the executable's folder, which ends in a separator.
    QString FileConfig() const { return FIniFile->Ruta(); }

    // Window bounds, in the section named after the window's component name.
    void GuardarPosicion(const QString& nombreVentana, const QRect& limites);
    QRect RestaurarPosicion(const QString& nombreVentana, const QRect& actuales) const;

    TArchivoIni& Ini() { return *FIniFile; }
    const TArchivoIni& Ini() const { return *FIniFile; }

    static QString RutaConfigPorDefecto();

private:
    std::unique_ptr<TArchivoIni> FIniFile;
};

// Every property reads or writes the file at each access; nothing is cached here.
class TConfigClient : public TBaseConfig {
public:
    using TBaseConfig::TBaseConfig;

    QString IP() const;
    void SetIP(const QString& valor);
    int Puerto() const;
    void SetPuerto(int valor);
    QString UID() const;
    void SetUID(const QString& valor);
    bool RelojWebSobreEscribir() const;
    void SetRelojWebSobreEscribir(bool valor);
};
