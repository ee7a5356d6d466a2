#pragma once

#include "config/archivoini.h"

#include <QRect>
#include <QString>
#include <memory>

// The program's settings in config.ini: beside the executable where that folder can take it,
// in the user's configuration folder otherwise (see RutaConfigPara).
class TBaseConfig {
public:
    // Opens the default config.ini (RutaConfigPorDefecto), or the given file (the command
    // line's --config and the tests). Never fails: a missing file is created by the first write.
    explicit TBaseConfig(const QString& archivo = QString());
    virtual ~TBaseConfig();

    // Full path of the file in use.
    QString FileConfig() const { return FIniFile->Ruta(); }

    // Window bounds, in the section named after the window's component name.
    void GuardarPosicion(const QString& nombreVentana, const QRect& limites);
    QRect RestaurarPosicion(const QString& nombreVentana, const QRect& actuales) const;

    TArchivoIni& Ini() { return *FIniFile; }
    const TArchivoIni& Ini() const { return *FIniFile; }

    // config.ini for the running executable's folder (RutaConfigPara).
    static QString RutaConfigPorDefecto();
    // config.ini beside the executable in `carpetaEjecutable` when that folder is writable and
    // not a system folder; otherwise in the per-user configuration folder followed by Quil/,
    // which is created. An installed program under /usr/bin thus never writes there, not even
    // when root runs it, while a copy unpacked into the user's own folder stays portable.
    static QString RutaConfigPara(const QString& carpetaEjecutable);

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
