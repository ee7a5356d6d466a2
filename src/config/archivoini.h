#pragma once

#include <QString>

// The INI file behind config.ini. Every read opens the file anew and every write lands in
// the file at once, replacing it atomically. Section and key names compare without regard
// to case, as the platform's INI functions do; keys keep their blanks ("Reloj Web
// Sobreescribir") and values are stored as written, which QSettings would not do.
class TArchivoIni {
public:
    explicit TArchivoIni(const QString& ruta) : FRuta(ruta) {}

    const QString& Ruta() const { return FRuta; }

    QString LeerTexto(const QString& seccion, const QString& clave, const QString& defecto) const;
    // Decimal, or hexadecimal after "0x" or "$"; the default for anything else.
    int LeerEntero(const QString& seccion, const QString& clave, int defecto) const;
    // Read as an integer: any non-zero value is true.
    bool LeerBooleano(const QString& seccion, const QString& clave, bool defecto) const;

    // Raise EIniFileException "Unable to write to %s" when the file cannot be written.
    void EscribirTexto(const QString& seccion, const QString& clave, const QString& valor);
    void EscribirEntero(const QString& seccion, const QString& clave, int valor);
    void EscribirBooleano(const QString& seccion, const QString& clave, bool valor);

    // Parses integer text the way the configuration reads it; false when it is not one.
    static bool ConvertirEntero(const QString& texto, int& valor);

private:
    QString FRuta;
};
