#include "operaciones/subirasistencia.h"

#include "clock/tablasreloj.h"
#include "common/formato.h"
#include "data/listadatasets.h"
#include "data/tablamemoria.h"
#include "operaciones/controloperacion.h"
#include "server/servidorpropio.h"

std::unique_ptr<TTablaMemoria> RegistrosParaSubir(const TTablaMemoria& AAsistencia)
{
    auto registros = std::make_unique<TTablaMemoria>(QStringLiteral("memServidor"));
    DefinirCamposAsistencia(*registros);
    registros->Open();
    // Field by field in bulk: a million punches take a few tens of milliseconds, short
    // enough for the window thread, where the view's table may be read.
    registros->AppendRecords(AAsistencia);
    return registros;
}

bool SubirAsistencia(const TConexionRest& AModelo, const QString& AArchivo, const TTablaMemoria& ARegistros,
                     TControlOperacion& AControl)
{
    const int total = ARegistros.RecordCount();
    AControl.Fase(Formatear(QStringLiteral("Preparando %d registros para el servidor"), {total}), total);
    TListaDatasets lista;
    lista.Agregar(ARegistros, QStringLiteral("memServidor"));
    AControl.Avanzar(total);
    TServidorPropio servidor(AModelo);
    AControl.SinRetorno(
        Formatear(QStringLiteral("Enviando %d registros al servidor (ya no se puede cancelar)"), {total}));
    return servidor.Client().SubirAsistencia(AArchivo, lista);
}
