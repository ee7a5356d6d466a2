#include "common/seam.h"

#include "common/mensajes.h"

#include <cstdio>

namespace {
std::unique_ptr<TSeam>& SeamInstalado()
{
    static std::unique_ptr<TSeam> seam;
    return seam;
}
}  // namespace

TSeam& Seam()
{
    static TSeamConsola consola;
    auto& instalado = SeamInstalado();
    return instalado ? *instalado : static_cast<TSeam&>(consola);
}

std::unique_ptr<TSeam> InstalarSeam(std::unique_ptr<TSeam> seam)
{
    auto anterior = std::move(SeamInstalado());
    SeamInstalado() = std::move(seam);
    return anterior;
}

int TSeamConsola::MostrarMensaje(const QString& texto, const QString& titulo, int flags)
{
    const QString linea = titulo.isEmpty() ? texto : titulo + QStringLiteral(": ") + texto;
    std::fprintf(stderr, "%s\n", linea.toLocal8Bit().constData());
    std::fflush(stderr);
    // Nobody can answer here: take the box's default button, which for every confirmation
    // of this program is No, so nothing is ever deleted unattended.
    return BotonPorDefecto(flags);
}

QDateTime TSeamConsola::Ahora()
{
    return QDateTime::currentDateTime();
}
