#pragma once

#include <QString>
#include <optional>

// A network end written "host:port".
struct THostPuerto {
    QString Host;     // without the brackets of an IPv6 address; empty when none was written
    int Puerto = -1;  // 0 to 65535; -1 when the text gave none (a port that may be left out)
};

// Reads "host:port": the host before the last ":", in brackets when it holds ":" itself
// ("[::1]:4370"), and the port after it, one to five digits up to 65535. With
// APuertoOpcional, a text without ":" is a host alone. Gives nothing when the text is not
// of that form: a host with a blank, a ":" outside brackets or a bracket out of place, or a
// port that is no such number. What the host must be is the caller's to check (EsHostValido
// for one to connect to or listen on).
std::optional<THostPuerto> LeerHostPuerto(const QString& ATexto, bool APuertoOpcional = false);

// Whether a host can be used as it is written: an IP address, or a name of ASCII letters,
// digits, ".", "-" and "_".
bool EsHostValido(const QString& AHost);
