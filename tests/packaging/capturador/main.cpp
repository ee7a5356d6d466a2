// quil-capturador CARPETA: the screenshots of the user guide. It starts as the client starts
// (the same application object, data module and main window, config.ini beside it) and then
// works the windows as an operator would, photographing each one into CARPETA as a PNG.
// scripts/capturas runs it in place of the client inside the demo, under Xvfb with a window
// manager, so the pictures are those of the real windows with the demo's clocks and server.
#include "escenas.h"
#include "esperas.h"
#include "fotografo.h"

#include "app/aplicacionquil.h"
#include "app/frmmain.h"
#include "app/seamqt.h"
#include "common/mensajes.h"
#include "server/dmcliente.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// The pictures the guide shows; a run that misses one fails, so a window that no longer
// opens the way the scenes open it is noticed.
const QStringList kEsperadas = {
    "principal", "menu-asistencia", "menu-personal", "menu-reloj", "menu-ayuda", "obtener-asistencia",
    "buscar", "filtros", "subir-servidor", "limpiar-confirmar", "error-reloj", "personal",
    "lista-reloj", "lista-servidor", "sincronizar", "sincronizar-opciones", "sincronizar-fin",
    "progreso", "bitacora", "reloj", "opciones", "acerca-de"};

// A message box no scene expects (a window that changed its answers) is written to stderr
// and closed after a while, so the captures go on instead of waiting for ever.
class TCajasInesperadas : public QObject {
public:
    TCajasInesperadas()
    {
        connect(&FTimer, &QTimer::timeout, this, [this] { Revisar(); });
        FTimer.start(500);
    }

private:
    void Revisar()
    {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (caja != FCaja) {
            FCaja = caja;
            FVista.start();
            return;
        }
        if (caja && FVista.elapsed() > 8000) {
            std::fprintf(stderr, "capturador: mensaje inesperado: %s\n", qPrintable(caja->text()));
            caja->reject();
        }
    }

    QTimer FTimer;
    QPointer<QMessageBox> FCaja;
    QElapsedTimer FVista;
};

int Guion(TfrmMain& APrincipal, TFotografo& AFotografo)
{
    TCajasInesperadas cajas;
    EsperarQuietud();
    EscenasAsistencia(APrincipal, AFotografo);
    EscenasJornadas(APrincipal, AFotografo);
    EscenasPersonal(APrincipal, AFotografo);
    EscenasRelojYHerramientas(APrincipal, AFotografo);
    QStringList faltan;
    for (const QString& nombre : kEsperadas)
        if (!AFotografo.Guardadas().contains(nombre))
            faltan << nombre;
    if (faltan.isEmpty())
        return 0;
    std::fprintf(stderr, "capturador: faltan %s\n", qPrintable(faltan.join(QStringLiteral(", "))));
    return 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "Uso: quil-capturador CARPETA\n");
        return 2;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[1]);
    TAplicacionQuil app(argc, argv);
    // Windows without a title of their own show the program's name: the client's.
    QApplication::setApplicationName(QStringLiteral("quil-client"));
    EstablecerTituloAplicacion(QStringLiteral("Quil Client"));
    InstalarSeam(std::make_unique<TSeamQt>());
    auto modulo = std::make_unique<TdmCliente>();
    dmCliente = modulo.get();
    int resultado = 1;
    {
        TfrmMain ventana;
        frmMain = &ventana;
        ventana.show();
        TFotografo fotografo(carpeta);
        QTimer::singleShot(0, &ventana, [&] {
            resultado = Guion(ventana, fotografo);
            QApplication::quit();
        });
        TAplicacionQuil::exec();
        frmMain = nullptr;
    }
    dmCliente = nullptr;
    modulo.reset();
    return resultado;
}
