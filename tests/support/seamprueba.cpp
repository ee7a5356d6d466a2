/*
 * Records what the code under test asks of the seam and answers it from queues the test fills.
 * Each box, file dialog and folder choice is stored in its list before the front of its queue is
 * taken, so answers come out in the order they were pushed. TSeamPruebaInstalado swaps this seam
 * in for its own lifetime and puts the displaced one back.
 */
#include "seamprueba.h"

#include "common/mensajes.h"

int TSeamPrueba::MostrarMensaje(const QString& texto, const QString& titulo, int flags)
{
    Cajas << TCaja{texto, titulo, flags};
    if (Respuestas.empty())
        return BotonPorDefecto(flags);
    const int respuesta = Respuestas.front();
    Respuestas.pop_front();
    return respuesta;
}

QString TSeamPrueba::ArchivoGuardar(const TDialogoArchivo& dialogo)
{
    Dialogos << dialogo;
    if (Archivos.empty())
        return {};
    QString ruta = Archivos.front();
    Archivos.pop_front();
    return ruta;
}

QString TSeamPrueba::ArchivoAbrir(const TDialogoArchivo& dialogo)
{
    // Open dialogs share the save dialogs' list and queue, so one queue answers both kinds in call
    // order.
    return ArchivoGuardar(dialogo);
}

QString TSeamPrueba::Carpeta(const QString& titulo, const QString&, const QString& ABotonAceptar)
{
    TDialogoArchivo d;
    d.Titulo = titulo;
    d.BotonAceptar = ABotonAceptar;
    return ArchivoGuardar(d);
}

QDateTime TSeamPrueba::Ahora()
{
    return AhoraFijo.isValid() ? AhoraFijo : QDateTime::currentDateTime();
}

QStringList TSeamPrueba::Textos() const
{
    QStringList textos;
    for (const auto& c : Cajas)
        textos << c.Texto;
    return textos;
}

TSeamPruebaInstalado::TSeamPruebaInstalado()
{
    auto seam = std::make_unique<TSeamPrueba>();
    // The raw pointer is taken before the move because ownership passes to the installed seam.
    FSeam = seam.get();
    FAnterior = InstalarSeam(std::move(seam));
}

TSeamPruebaInstalado::~TSeamPruebaInstalado()
{
    InstalarSeam(std::move(FAnterior));
}
