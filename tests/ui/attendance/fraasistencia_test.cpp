// The attendance files view: file list, grid, search, columns and the workbook export.
#include "asistenciaprueba.h"
#include "esperaoperaciones.h"
#include "common/mensajes.h"
#include "ui/attendance/fndbuscar.h"
#include "ui/attendance/fraasistencia.h"
#include "ui/shared/medidasletra.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {
// Fixture for the attendance view tests, with lookups of the view's children by object name.
class VistaAsistencia : public ConAsistencia {
protected:
    void TearDown() override
    {
        // The tests share the data module's attendance table, so an order one test sets ("Dia"
        // below) must be cleared or it would carry into the next test.
        dmCliente->memAsistencia().SetIndexFieldNames(QString());
        ConAsistencia::TearDown();
    }
    QToolButton* Boton(TfraAsistencia& AVista, const char* ANombre)
    {
        return AVista.findChild<QToolButton*>(QString::fromLatin1(ANombre));
    }
    QString Texto(TfraAsistencia& AVista, const char* ANombre)
    {
        return AVista.findChild<QLabel*>(QString::fromLatin1(ANombre))->text();
    }
    QTableView* Rejilla(TfraAsistencia& AVista) { return AVista.findChild<QTableView*>("stgAsistencia"); }
    TfndBuscar* Buscador(TfraAsistencia& AVista) { return AVista.findChild<TfndBuscar*>("fndBuscar"); }
    void Menu(TfraAsistencia& AVista, const char* AAccion)
    {
        AVista.findChild<QAction*>(QString::fromLatin1(AAccion))->trigger();
    }
    // The whole file, closed again at once: Windows does not delete a file that is open.
    static QByteArray Contenido(const QString& ARuta)
    {
        QFile archivo(ARuta);
        // A failed open gives a marker text instead of an empty array, so two unreadable files
        // never compare equal.
        return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("(no se pudo leer)");
    }
    QList<bool> Abajo(TfraAsistencia& AVista)
    {
        // Down state of the four grouped buttons in a fixed order (Buscar, Filtro, VerCompleta,
        // Excel), which the expected lists below follow.
        QList<bool> estado;
        for (const char* nombre : {"sbtBuscar", "sbtFiltro", "sbtVerCompleta", "sbtExcel"})
            estado << Boton(AVista, nombre)->isChecked();
        return estado;
    }
};
}  // namespace

TEST_F(VistaAsistencia, EstadoInicialYCuentaConSeparadorDeMiles)
{
    // 1234 rows make the count need a thousands separator; the empty file has no punches at all.
    const QString archivo = EscribirArchivo("mil.fds", Marcas(1234));
    const QString vacio = EscribirArchivo("vacio.fds", {});
    TfraAsistencia vista;
    EXPECT_EQ(Texto(vista, "lblAsistencia"), "Registros: <NINGUNA>");
    EXPECT_EQ(Texto(vista, "lblTotal"), "0 registros");
    EXPECT_EQ(Texto(vista, "lblFiltroOrden"), "Seleccione un archivo de registros de checadas ->");
    for (const char* nombre : {"sbtSubir", "sbtJornadas", "sbtBuscar", "sbtFiltro", "sbtVerCompleta", "sbtExcel"})
        EXPECT_FALSE(Boton(vista, nombre)->isEnabled()) << nombre;
    EXPECT_FALSE(vista.findChild<QAction*>("mnExportar")->isEnabled());

    vista.CargarArchivo(archivo);
    EXPECT_EQ(Texto(vista, "lblTotal"), "1,234 registros");
    EXPECT_EQ(Texto(vista, "lblAsistencia"), "Registros: mil.fds");
    EXPECT_EQ(Rejilla(vista)->model()->rowCount(), 1234);
    EXPECT_TRUE(Boton(vista, "sbtExcel")->isEnabled());
    EXPECT_TRUE(Boton(vista, "sbtJornadas")->isEnabled());
    EXPECT_TRUE(vista.findChild<QAction*>("mnCopiarCodigo")->isEnabled());
    // Loading an empty file after a full one brings the count back to zero.
    vista.CargarArchivo(vacio);
    EXPECT_EQ(Texto(vista, "lblTotal"), "0 registros");
}

TEST_F(VistaAsistencia, CuatroBotonesComoUnGrupo)
{
    TfraAsistencia vista;
    vista.CargarArchivo(EscribirArchivo("a.fds", Marcas(3)));
    // Pressing one grouped button raises any other that was down, and pressing the one that is
    // down raises it: VerCompleta down shows column 7, Buscar then replaces it, and Buscar again
    // leaves all four up and hides the finder.
    QTest::mouseClick(Boton(vista, "sbtVerCompleta"), Qt::LeftButton);
    EXPECT_EQ(Abajo(vista), (QList<bool>{false, false, true, false}));
    EXPECT_FALSE(Rejilla(vista)->isColumnHidden(7));
    QTest::mouseClick(Boton(vista, "sbtBuscar"), Qt::LeftButton);
    EXPECT_EQ(Abajo(vista), (QList<bool>{true, false, false, false}));
    ASSERT_NE(Buscador(vista), nullptr);
    EXPECT_TRUE(Buscador(vista)->isVisible());
    QTest::mouseClick(Boton(vista, "sbtBuscar"), Qt::LeftButton);
    EXPECT_EQ(Abajo(vista), (QList<bool>{false, false, false, false}));
    EXPECT_FALSE(Buscador(vista)->isVisible());
    // Cancelling the save dialog leaves the export button down and writes nothing.
    QTest::mouseClick(Boton(vista, "sbtExcel"), Qt::LeftButton);
    EXPECT_EQ(Abajo(vista), (QList<bool>{false, false, false, true}));
    QTest::mouseClick(Boton(vista, "sbtExcel"), Qt::LeftButton);
    EXPECT_EQ(Abajo(vista), (QList<bool>{false, false, false, false}));
}

TEST_F(VistaAsistencia, BuscarEnLaListaMarcaLaUltimaSinCargar)
{
    // The names differ only in their date, so "reg" matches both entries.
    EscribirArchivo("Registros al 2023 07 31 14 05.fds", Marcas(2));
    EscribirArchivo("Registros al 2023 08 01 09 00.fds", Marcas(2));
    TfraAsistencia vista;
    auto* lista = vista.findChild<QListWidget*>("flbArchivos");
    ASSERT_EQ(lista->count(), 2);
    auto* buscar = vista.findChild<QLineEdit*>("edBuscar");
    QTest::keyClicks(buscar, "reg");
    // The search selects the last match, the 08 01 entry, and loads nothing, so Archivo() stays
    // empty and no sound plays.
    ASSERT_EQ(lista->selectedItems().size(), 1);
    EXPECT_EQ(lista->selectedItems()[0]->text(), "Registros al 2023 08 01 09 00.fds");
    EXPECT_TRUE(vista.Archivo().isEmpty());
    EXPECT_TRUE(FSeam->Sonidos.isEmpty());
    // "zz" matches no entry: the selection is cleared and one warning sound is recorded.
    buscar->setText("zz");
    EXPECT_TRUE(lista->selectedItems().isEmpty());
    EXPECT_EQ(FSeam->Sonidos.value(0), TSonido::Advertencia);
    // Choosing an entry loads it.
    lista->setCurrentRow(0);
    EXPECT_EQ(vista.Archivo(), "Registros al 2023 07 31 14 05.fds");
}

// The entry the search marked is already current, so choosing it changes no row: a click on
// it or Enter still loads it.
TEST_F(VistaAsistencia, ElArchivoEncontradoSeCargaConClicOIntro)
{
    EscribirArchivo("Registros al 2023 07 31 14 05.fds", Marcas(2));
    EscribirArchivo("Registros al 2023 08 01 09 00.fds", Marcas(3));
    TfraAsistencia vista;
    // The view is shown and exposed so the item rectangle used for the click below is a real
    // on-screen position.
    vista.resize(700, 400);
    vista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vista));
    auto* lista = vista.findChild<QListWidget*>("flbArchivos");
    auto* buscar = vista.findChild<QLineEdit*>("edBuscar");
    struct TCaso {
        const char* buscado;
        const char* archivo;
        int registros;
        bool clic;  // otherwise Enter
    };
    const TCaso casos[] = {
        {"08 01", "Registros al 2023 08 01 09 00.fds", 3, true},
        {"07 31", "Registros al 2023 07 31 14 05.fds", 2, false},
    };
    for (const TCaso& c : casos) {
        const QString antes = vista.Archivo();
        // Each search makes the matching entry current without loading it.
        buscar->setText(c.buscado);
        ASSERT_NE(lista->currentItem(), nullptr) << c.buscado;
        EXPECT_EQ(lista->currentItem()->text(), c.archivo);
        EXPECT_EQ(vista.Archivo(), antes);  // the search itself loads nothing
        if (c.clic)
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->currentItem()).center());
        else
            QTest::keyClick(lista, Qt::Key_Return);
        EXPECT_EQ(vista.Archivo(), c.archivo);
        EXPECT_EQ(dmCliente->memAsistencia().RecordCount(), c.registros);
    }
}

TEST_F(VistaAsistencia, BusquedaDeCodigoDaConElPrimeroEnElOrdenActual)
{
    const QDate d(2024, 5, 1);
    TfraAsistencia vista;
    // The order is set before loading, so rows follow the day: day 1 (code 5), day 10 (code 7),
    // day 20 (code 7).
    dmCliente->memAsistencia().SetIndexFieldNames("Dia");
    vista.CargarArchivo(EscribirArchivo("codigos.fds", {{7, QDateTime(d.addDays(19), QTime(8, 0))},
                                                        {5, QDateTime(d, QTime(8, 0))},
                                                        {7, QDateTime(d.addDays(9), QTime(8, 0))}}));
    QTest::mouseClick(Boton(vista, "sbtBuscar"), Qt::LeftButton);
    TfndBuscar* dialogo = Buscador(vista);
    EXPECT_EQ(dialogo->FindText(), "Buscar codigo");
    dialogo->SetFindText("7");
    TTablaMemoria& asistencia = dmCliente->memAsistencia();
    for (int vez = 0; vez < 2; ++vez) {
        // The cursor is put on the last record before each search; finding record 2 (day 10, grid
        // row 1) both times shows the search starts at the top of the current order, not at the
        // cursor.
        asistencia.Last();
        QTest::mouseClick(dialogo->findChild<QPushButton*>("btnBuscarSiguiente"), Qt::LeftButton);
        EXPECT_EQ(asistencia.RecNo(), 2);
        EXPECT_EQ(asistencia.FieldByName("Dia").AsInteger(), 10);
        EXPECT_EQ(Rejilla(vista)->currentIndex().row(), 1);
    }
    EXPECT_TRUE(FSeam->Sonidos.isEmpty());
    // "8" is a code no row holds and "siete" is not a number; each gives one warning sound.
    for (const char* texto : {"8", "siete"}) {
        dialogo->SetFindText(texto);
        QTest::mouseClick(dialogo->findChild<QPushButton*>("btnBuscarSiguiente"), Qt::LeftButton);
    }
    EXPECT_EQ(FSeam->Sonidos, (QList<TSonido>{TSonido::Advertencia, TSonido::Advertencia}));
    // The cursor is still on the code 7 record the search found, so copying the code puts "7" on
    // the clipboard.
    vista.findChild<QAction*>("mnCopiarCodigo")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "7");
}

TEST_F(VistaAsistencia, ColumnasDeFechaSeOcultanSinPerderAnchos)
{
    TfraAsistencia vista;
    vista.CargarArchivo(EscribirArchivo("a.fds", Marcas(3)));
    QTableView* rejilla = Rejilla(vista);
    const QStringList encabezados{"DevID", "Codigo", "Verify", "InOut", "Fecha y hora", "WorkCode",
                                  "Year", "Mes", "Dia", "Hora", "Minutos", "Segundos"};
    // Widths pass through AnchoParaLetra with the grid's own font metrics, so the check does not
    // depend on the font in use.
    const int anchos[] = {52, 64, 64, 64, 154, 76, 64, 64, 64, 64, 64, 64};
    ASSERT_EQ(rejilla->model()->columnCount(), 12);
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(rejilla->model()->headerData(c, Qt::Horizontal).toString(), encabezados[c]);
        // Columns 6 to 11, the split-out date and time parts, start hidden.
        EXPECT_EQ(rejilla->isColumnHidden(c), c >= 6) << c;
    }
    vista.findChild<QAction*>("mnMostrarOcultarColumnas")->trigger();  // follows the button: still up
    EXPECT_TRUE(rejilla->isColumnHidden(6));
    // Showing the hidden columns gives each of the twelve its width, including the six that were
    // hidden.
    QTest::mouseClick(Boton(vista, "sbtVerCompleta"), Qt::LeftButton);
    for (int c = 0; c < 12; ++c) {
        EXPECT_FALSE(rejilla->isColumnHidden(c)) << c;
        EXPECT_EQ(rejilla->columnWidth(c), AnchoParaLetra(rejilla->fontMetrics(), anchos[c])) << c;
    }
}

TEST_F(VistaAsistencia, LibroConTiposLeidoDeVuelta)
{
    TfraAsistencia vista;
    // Code 2024 at 02:30 on 31 March 2024, a wall-clock time the test zone skips, with WorkCode
    // 1500.
    vista.CargarArchivo(EscribirArchivo("a.fds", {{2024, QDateTime(QDate(2024, 3, 31), QTime(2, 30, 0)), 1500}}));
    const QString libro = FDir.Ruta("libro.xlsx");
    // The queued path answers the export's save dialog.
    FSeam->Archivos.push_back(libro);
    QTest::mouseClick(Boton(vista, "sbtExcel"), Qt::LeftButton);
    // While the export runs all twelve columns are visible.
    EXPECT_FALSE(Rejilla(vista)->isColumnHidden(6));  // the workbook gets all twelve
    // The export runs as an operation; the workbook is read only after it has finished.
    ASSERT_TRUE(EsperarOperaciones());
    // No box means no error; if one appears its texts are printed.
    EXPECT_TRUE(FSeam->Cajas.isEmpty()) << FSeam->Textos().join('\n').toStdString();
    // The finished workbook is handed to the desktop to open.
    EXPECT_EQ(FSeam->Documentos, QStringList{libro});
    EXPECT_TRUE(Rejilla(vista)->isColumnHidden(6));  // hidden again after the export
    EXPECT_EQ(FSeam->Dialogos.value(0).Titulo, "Exportar a Libro de Microsoft Excel");

    EXPECT_TRUE(LeerDeZip(libro, "xl/workbook.xml").contains(R"(<sheet name="Asistencia")"));
    const QString hoja = LeerDeZip(libro, "xl/worksheets/sheet1.xml");
    // A header may be written inline in the sheet or in the shared strings, so both are searched.
    const QString textos = hoja + LeerDeZip(libro, "xl/sharedStrings.xml");
    for (const char* encabezado : {"DevID", "Codigo", "Verify", "InOut", "Fecha y hora", "WorkCode", "Year", "Mes",
                                   "Dia", "Hora", "Minutos", "Segundos"})
        EXPECT_TRUE(textos.contains(QStringLiteral(">%1<").arg(QString::fromLatin1(encabezado)))) << encabezado;
    // Codigo 2024 is a number cell; Fecha_Hora is the punch's own wall-clock serial date.
    const QRegularExpression codigo(R"re(<c r="B2"[^>]*><v>([^<]*)</v>)re");
    // Row 1 holds the headers, so B2 is the first punch's Codigo cell.
    EXPECT_EQ(codigo.match(hoja).captured(1), "2024");
    const QRegularExpression fecha(R"re(<c r="E2" s="(\d+)"[^>]*><v>([^<]*)</v>)re");
    const QRegularExpressionMatch celda = fecha.match(hoja);
    ASSERT_TRUE(celda.hasMatch()) << hoja.toStdString();
    // The serial is compared with one built from the naive parts; a conversion through the zone
    // would show here as a mismatch.
    EXPECT_NEAR(celda.captured(2).toDouble(), CodificarFechaHora(2024, 3, 31, 2, 30, 0), 1e-9);
    EXPECT_TRUE(LeerDeZip(libro, "xl/styles.xml").contains(R"(formatCode="dd/mm/yyyy hh:mm:ss AM/PM")"));
    EXPECT_TRUE(LeerDeZip(libro, "xl/styles.xml").contains("Calibri"));
}

TEST_F(VistaAsistencia, LibroQueNoSePuedeEscribirNoDejaNada)
{
    TfraAsistencia vista;
    vista.CargarArchivo(EscribirArchivo("a.fds", Marcas(3)));
    // The "no existe" folder is never created, so the workbook cannot be written.
    const QString libro = FDir.Ruta("no existe/libro.xlsx");
    FSeam->Archivos.push_back(libro);
    QTest::mouseClick(Boton(vista, "sbtExcel"), Qt::LeftButton);
    ASSERT_TRUE(EsperarOperaciones());
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    // One error box names the path, nothing is opened, and no partial file is left.
    EXPECT_EQ(FSeam->Cajas[0].Flags, mbError);
    EXPECT_TRUE(FSeam->Cajas[0].Texto.contains(libro)) << FSeam->Cajas[0].Texto.toStdString();
    EXPECT_TRUE(FSeam->Documentos.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(libro));
}

TEST_F(VistaAsistencia, ArchivosCopiarEliminarYAbrirCarpeta)
{
    const QString ruta = EscribirArchivo("a.fds", Marcas(3));
    TfraAsistencia vista;
    auto* lista = vista.findChild<QListWidget*>("flbArchivos");
    // Choosing the entry loads it, which matters for the checks after the deletion.
    lista->setCurrentRow(0);
    Menu(vista, "mnCopiar");
    const QMimeData* datos = QApplication::clipboard()->mimeData();
    ASSERT_NE(datos, nullptr);
    EXPECT_EQ(datos->urls(), QList<QUrl>{QUrl::fromLocalFile(ruta)});
    // Besides the file URL the clipboard carries the GNOME file manager format, "copy" on its own
    // line followed by the URL.
    EXPECT_EQ(datos->data("x-special/gnome-copied-files"), "copy\n" + QUrl::fromLocalFile(ruta).toEncoded());

    QDir().mkpath(FDir.Ruta("otra"));
    // The target folder already holds a file of that name with other content.
    GuardarLineas(FDir.Ruta("otra/a.fds"), {"viejo"});
    FSeam->Archivos.push_back(FDir.Ruta("otra"));
    // The folder dialog is answered with "otra" and the overwrite question with No, so the old
    // content stays.
    FSeam->Respuestas.push_back(idNo);
    Menu(vista, "mnCopiarA");
    EXPECT_EQ(CargarLineas(FDir.Ruta("otra/a.fds")), QStringList{"viejo"});
    FSeam->Archivos.push_back(FDir.Ruta("otra"));
    // Answered Yes, the copy replaces it with the same bytes.
    FSeam->Respuestas.push_back(idYes);
    Menu(vista, "mnCopiarA");
    EXPECT_EQ(Contenido(FDir.Ruta("otra/a.fds")), Contenido(ruta));

    // Earlier boxes are cleared so the delete confirmation is Cajas[0].
    FSeam->Cajas.clear();
    FSeam->Respuestas.push_back(idYes);
    Menu(vista, "mnEliminar");
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_EQ(FSeam->Cajas[0].Texto, "¿Eliminar el archivo a.fds?\r\nEste no podra ser recuperado");
    EXPECT_EQ(FSeam->Cajas[0].Titulo, "Eliminar archivo de registro");
    EXPECT_EQ(FSeam->Cajas[0].Flags, mbConfirmar);
    // The file and its list entry go, but the loaded table keeps its 3 records and the label keeps
    // its name.
    EXPECT_FALSE(QFileInfo::exists(ruta));
    EXPECT_EQ(lista->count(), 0);
    EXPECT_EQ(Texto(vista, "lblAsistencia"), "Registros: a.fds");
    EXPECT_EQ(dmCliente->memAsistencia().RecordCount(), 3);

    // Opening the folder hands the records path to the desktop.
    Menu(vista, "mnAbrirCarpeta");
    EXPECT_EQ(FSeam->Documentos, QStringList{dmCliente->RutaRegistros()});
}

// A file that cannot be removed is not silently kept: the operator is told which and why.
TEST_F(VistaAsistencia, UnArchivoQueNoSePuedeEliminarSeInforma)
{
    const QString ruta = EscribirArchivo("b.fds", Marcas(1));
    TfraAsistencia vista;
    vista.findChild<QListWidget*>("flbArchivos")->setCurrentRow(0);
    // Between the listing and the removal the name came to be a folder with a file inside,
    // which removing a file cannot take away (as a file in use on Windows).
    ASSERT_TRUE(QFile::remove(ruta));
    ASSERT_TRUE(QDir().mkpath(ruta));
    GuardarLineas(QDir(ruta).filePath("dentro.txt"), {"x"});
    FSeam->Cajas.clear();
    FSeam->Respuestas.push_back(idYes);
    Menu(vista, "mnEliminar");
    // Two boxes: the confirmation, then the error.
    ASSERT_EQ(FSeam->Cajas.size(), 2);
    EXPECT_EQ(FSeam->Cajas[1].Flags, mbError);
    // The error names the full path, then a colon and the reason.
    EXPECT_TRUE(FSeam->Cajas[1].Texto.startsWith("No se pudo eliminar el archivo " + ruta + ": "))
        << FSeam->Cajas[1].Texto.toStdString();
    EXPECT_TRUE(QFileInfo::exists(ruta));
}

// Scripts get the very workbook the view exports, from the same code.
TEST_F(VistaAsistencia, LaLineaDeOrdenesEscribeElMismoLibro)
{
    const QString archivo = EscribirArchivo("a.fds", Marcas(40));
    TfraAsistencia vista;
    vista.CargarArchivo(archivo);
    const QString libroVista = FDir.Ruta("vista.xlsx");
    FSeam->Archivos.push_back(libroVista);
    QTest::mouseClick(Boton(vista, "sbtExcel"), Qt::LeftButton);
    ASSERT_TRUE(EsperarOperaciones());

    // The command-line program reads its settings from this ini and its data from the "datos"
    // folder.
    const QString libroCli = FDir.Ruta("cli.xlsx");
    GuardarLineas(Ini(), {"[rest]", "IP=127.0.0.1"});
    QProcess cli;
    cli.start(QStringLiteral(QUIL_CLI), {"--config", Ini(), "--datos", FDir.Ruta("datos"), "exportar", archivo, "--xlsx", libroCli});
    // Waits up to 60 seconds for the program to end.
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // Standard output is the written path, a tab and the number of punches, 40.
    EXPECT_EQ(QString::fromLocal8Bit(cli.readAllStandardOutput()).trimmed(), libroCli + "\t40");
    // The sheet, styles and workbook parts of both files must match exactly.
    for (const char* parte : {"xl/worksheets/sheet1.xml", "xl/styles.xml", "xl/workbook.xml"})
        EXPECT_EQ(LeerDeZip(libroCli, parte), LeerDeZip(libroVista, parte)) << parte;
}

// A damaged file chosen in the list reaches the general error report; the program goes on
// with the table closed and the tools off.
TEST_F(VistaAsistencia, ArchivoDanadoVaAlReporteGeneral)
{
    // A file in the records folder whose content is not an attendance table.
    GuardarLineas(dmCliente->RutaRegistros() + "malo.fds", {"esto no es un archivo de asistencia"});
    TfraAsistencia vista;
    auto* lista = vista.findChild<QListWidget*>("flbArchivos");
    // Choosing it makes the view load it, and the read failure reaches the general report box,
    // which names the exception class.
    lista->setCurrentRow(0);
    ASSERT_EQ(FSeam->Cajas.size(), 1);
    EXPECT_TRUE(FSeam->Cajas[0].Texto.contains("Clase: EReadError")) << FSeam->Cajas[0].Texto.toStdString();
    EXPECT_FALSE(dmCliente->memAsistencia().Active());
    EXPECT_FALSE(Boton(vista, "sbtExcel")->isEnabled());
    EXPECT_EQ(Texto(vista, "lblAsistencia"), "Registros: malo.fds");
    // The last cursor change is false, so the busy cursor is lifted even after the failure.
    EXPECT_EQ(FSeam->Cursores.value(FSeam->Cursores.size() - 1), false);
}
