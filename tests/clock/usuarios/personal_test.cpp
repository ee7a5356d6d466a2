/*
 * Exercises the clock's personnel model against a simulated clock. Each test builds a
 * TRelojPrueba, seeds users straight into its engine, connects, and then drives TPersonal. It
 * checks three things: the engine's state, the SDK calls recorded since connecting, and the status
 * log lines. Failures are forced with InyectarFalla, which names the SDK call to reject and the
 * code it returns. Separate groups cover a single user, photos, listing into a memory table, and
 * the backup file that Respaldar writes and Restaurar reads back, down to single lines parsed by
 * LeerLineaRespaldo.
 */
#include "carpetaprueba.h"
#include "clock/personal.h"
#include "clock/respaldousuarios.h"
#include "clock/sdk/codigosreloj.h"
#include "clock/tablasreloj.h"
#include "common/archivotexto.h"
#include "common/errores.h"
#include "data/erroresdatos.h"
#include "data/tablamemoria.h"
#include "relojprueba.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Expected last status line of both a backup and a restore, with the file path in place of %1.
const QString finRespaldo = QStringLiteral("Termino el resapldo de usuarios en %1");
// Logged by ListaEn even when the clock could not be read, as the unconnected test shows.
const QString listaGuardada = QStringLiteral("Lista de personal guardada en un Dataset");

// Reads raw bytes so encoding and line ends are compared exactly; an open failure is only an
// EXPECT, so the test goes on with an empty array.
QByteArray LeerBytes(const QString& ARuta)
{
    QFile f(ARuta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// ASSERT_TRUE in a void helper returns only from this helper, not from the calling test; WriteOnly
// truncates, so the file holds just these bytes.
void EscribirBytes(const QString& ARuta, const QByteArray& ABytes)
{
    QFile f(ARuta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
}

// An open in-memory table with the personnel fields, ready for rows to be appended before and by
// ListaEn.
std::unique_ptr<TTablaMemoria> TablaPersonal()
{
    auto t = std::make_unique<TTablaMemoria>(QStringLiteral("memPersonalReloj"));
    DefinirCamposPersonalReloj(*t);
    t->Open();
    return t;
}

// Flattens each record to its field texts joined by '|', so empty fields show as adjacent bars:
// "99|||" is ID 99 followed by three empty fields.
QStringList Filas(TTablaMemoria& ATabla)
{
    QStringList filas;
    for (int r = 0; r < ATabla.RecordCount(); ++r) {
        QStringList valores;
        for (int c = 0; c < ATabla.FieldCount(); ++c)
            valores << ATabla.Texto(r, c);
        filas << valores.join(QLatin1Char('|'));
    }
    return filas;
}
}  // namespace

// --- One user -------------------------------------------------------------------------

TEST(Personal, CargarLeeElUsuarioConSuTarjeta)
{
    TRelojPrueba r;
    // Seeds user 15 with password, card and privilege 3, and disabled through the last argument.
    r.AgregarUsuario(QStringLiteral("15"), QStringLiteral("Ana Pérez"), QStringLiteral("12"),
                     QStringLiteral("0012345"), 3, false);
    r.Conectar();
    TPersonal& p = r.Reloj.Personal();
    ASSERT_TRUE(p.Cargar(15));
    EXPECT_EQ(p.EnrollNumber(), 15);
    EXPECT_EQ(p.Nombre(), QStringLiteral("Ana Pérez"));
    EXPECT_EQ(p.Password(), QStringLiteral("12"));
    EXPECT_EQ(p.Tarjeta(), QStringLiteral("0012345"));
    EXPECT_EQ(p.Privilegios(), 3);
    EXPECT_FALSE(p.Activo());
    // A successful load writes exactly one status line naming the number and the name.
    EXPECT_EQ(r.Estado(), QStringList{QStringLiteral("Se cargo los datos del personal 15 Ana Pérez")});
}

TEST(Personal, CargarUnUsuarioQueNoExisteDejaElRegistroVacio)
{
    TRelojPrueba r;
    r.AgregarUsuario(QStringLiteral("15"), QStringLiteral("Ana"), QStringLiteral("1"),
                     QStringLiteral("99"), 3, true);
    r.Conectar();
    TPersonal& p = r.Reloj.Personal();
    // Loading an existing user first proves that the failed load below clears the record rather
    // than leaving user 15 in it.
    ASSERT_TRUE(p.Cargar(15));
    EXPECT_FALSE(p.Cargar(16));
    EXPECT_EQ(p.EnrollNumber(), 0);
    EXPECT_EQ(p.Nombre(), QString());
    EXPECT_EQ(p.Password(), QString());
    EXPECT_EQ(p.Tarjeta(), QString());
    EXPECT_EQ(p.Privilegios(), 0);
    EXPECT_FALSE(p.Activo());
    // The failed load sets NoExiste on the clock and logs the error line in the form LineaError
    // builds.
    EXPECT_EQ(r.Reloj.ErrorCode(), CodigoReloj::NoExiste);
    EXPECT_EQ(r.Estado().last(),
              LineaError(QStringLiteral("Error al cargo los datos del personal"), CodigoReloj::NoExiste));
}

TEST(Personal, GuardarCreaOReemplazaElUsuarioYRefresca)
{
    TRelojPrueba r;
    r.Conectar();
    TPersonal& p = r.Reloj.Personal();
    p.SetEnrollNumber(21);
    p.SetNombre(QStringLiteral("Luis"));
    p.SetTarjeta(QStringLiteral("000777"));
    p.SetActivo(false);
    // A successful save is followed by a single RefreshData on machine 7 and writes no status
    // line.
    ASSERT_TRUE(p.Guardar());
    EXPECT_EQ(r.Llamadas(QStringLiteral("RefreshData")), QStringList{QStringLiteral("RefreshData 7")});
    EXPECT_TRUE(r.Estado().isEmpty());

    // Reading the user back confirms that the card and the disabled flag were stored.
    ASSERT_TRUE(p.Cargar(21));
    EXPECT_EQ(p.Tarjeta(), QStringLiteral("000777"));
    EXPECT_FALSE(p.Activo());
}

TEST(Personal, GuardarRechazadoNoEscribeNadaNiTocaElCodigoDeError)
{
    TRelojPrueba r;
    r.Conectar();
    // With SetUserInfo rejected, Guardar must not refresh, log or set an error code; the code
    // stays 0 although the engine returned EspacioInsuficiente.
    r.Motor->InyectarFalla(QStringLiteral("SetUserInfo"), CodigoReloj::EspacioInsuficiente);
    TPersonal& p = r.Reloj.Personal();
    p.SetEnrollNumber(21);
    EXPECT_FALSE(p.Guardar());
    EXPECT_TRUE(r.Llamadas(QStringLiteral("RefreshData")).isEmpty());
    EXPECT_TRUE(r.Estado().isEmpty());
    EXPECT_EQ(r.Reloj.ErrorCode(), 0);
}

TEST(Personal, EliminarRechazadoDejaElCodigoSinLinea)
{
    TRelojPrueba r;
    r.AgregarUsuario(QStringLiteral("5"), QStringLiteral("Eva"));
    r.Conectar();
    TPersonal& p = r.Reloj.Personal();
    // Deleting a number that was never seeded sets NoExiste but, unlike Cargar, logs nothing and
    // does not refresh.
    EXPECT_FALSE(p.Eliminar(6));
    EXPECT_EQ(r.Reloj.ErrorCode(), CodigoReloj::NoExiste);
    EXPECT_TRUE(r.Estado().isEmpty());
    EXPECT_TRUE(r.Llamadas(QStringLiteral("RefreshData")).isEmpty());

    EXPECT_TRUE(p.Eliminar(5));
    EXPECT_EQ(r.Llamadas(QStringLiteral("RefreshData")), QStringList{QStringLiteral("RefreshData 7")});
    EXPECT_FALSE(p.Cargar(5));
}

// --- Photos ---------------------------------------------------------------------------

TEST(Personal, EliminarFotoSinCodigoNoLlamaAlReloj)
{
    TRelojPrueba r;
    r.Conectar();
    TPersonal& p = r.Reloj.Personal();
    // Zero and negative numbers both count as no user, so EliminarFoto returns false before
    // calling DeleteUserPhoto.
    for (int codigo : {0, -3}) {
        p.SetEnrollNumber(codigo);
        EXPECT_FALSE(p.EliminarFoto());
    }
    EXPECT_TRUE(r.Llamadas(QStringLiteral("DeleteUserPhoto")).isEmpty());
    EXPECT_TRUE(r.Estado().isEmpty());
}

TEST(Personal, SubirYEliminarFotos)
{
    TRelojPrueba r;
    TCarpetaPrueba carpeta;
    const QString foto = carpeta.Ruta(QStringLiteral("15.jpg"));
    EscribirBytes(foto, QByteArray("\xff\xd8\xff\xe0 foto", 10));
    r.Conectar();
    TPersonal& p = r.Reloj.Personal();

    // An upload logs the path and refreshes once.
    ASSERT_TRUE(p.SubirFoto(foto));
    EXPECT_EQ(r.Estado().last(), QStringLiteral("Se subio la imagen %1").arg(foto));
    EXPECT_EQ(r.Llamadas(QStringLiteral("RefreshData")), QStringList{QStringLiteral("RefreshData 7")});

    p.SetEnrollNumber(15);
    // Without an argument EliminarFoto uses the record's number and sends the file name
    // "<number>.jpg", here "15.jpg".
    ASSERT_TRUE(p.EliminarFoto());
    EXPECT_EQ(r.Llamadas(QStringLiteral("DeleteUserPhoto")),
              QStringList{QStringLiteral("DeleteUserPhoto 7 15.jpg")});
    EXPECT_EQ(r.Estado().last(), QStringLiteral("Se elimino la foto de 15"));

    // The photo is already gone, so a second delete fails with NoExiste and logs the "Eliminar
    // foto" error line.
    EXPECT_FALSE(p.EliminarFoto(15));
    EXPECT_EQ(r.Estado().last(), LineaError(QStringLiteral("Eliminar foto"), CodigoReloj::NoExiste));

    // Deleting every photo sends the name "ALL" through the same SDK call.
    ASSERT_TRUE(p.EliminarTodasFotos());
    EXPECT_EQ(r.Llamadas(QStringLiteral("DeleteUserPhoto")).last(), QStringLiteral("DeleteUserPhoto 7 ALL"));
    EXPECT_EQ(r.Estado().last(), QStringLiteral("Se eliminaron todas las fotos"));

    EXPECT_FALSE(p.SubirFoto(carpeta.Ruta(QStringLiteral("no-esta.jpg"))));
    // Only the prefix is checked, because the error code for a missing file is not fixed by this
    // test.
    EXPECT_TRUE(r.Estado().last().startsWith(QStringLiteral("! Subir imagen ErrorNo.=")));
}

TEST(Personal, OperacionesRechazadasEscribenSuLineaDeError)
{
    struct TCaso {
        const char* Falla;
        const char* Texto;
        std::function<bool(TPersonal&)> Operacion;
    };
    // Each case rejects a different SDK call with Ocupado and expects the operation's own text in
    // the error line, with the code left on the clock.
    const TCaso casos[] = {
        {"DeleteUserPhoto", "Eliminar todas las fotos", [](TPersonal& p) { return p.EliminarTodasFotos(); }},
        {"ClearAdministrators", "Quitar administradores", [](TPersonal& p) { return p.QuitarAdministradores(); }},
        {"StartEnrollment", "Capturar huella", [](TPersonal& p) { return p.CapturarHuella(5, 0); }},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.Falla);
        // A fresh clock per case, so an injected failure cannot carry over into the next case.
        TRelojPrueba r;
        r.AgregarUsuario(QStringLiteral("5"), QStringLiteral("Eva"));
        r.Conectar();
        r.Motor->InyectarFalla(QString::fromLatin1(c.Falla), CodigoReloj::Ocupado);
        EXPECT_FALSE(c.Operacion(r.Reloj.Personal()));
        EXPECT_EQ(r.Estado().last(), LineaError(QString::fromLatin1(c.Texto), CodigoReloj::Ocupado));
        EXPECT_EQ(r.Reloj.ErrorCode(), CodigoReloj::Ocupado);
    }
}

TEST(Personal, QuitarAdministradoresYCapturarHuella)
{
    TRelojPrueba r;
    r.AgregarUsuario(QStringLiteral("5"), QStringLiteral("Eva"), {}, {}, 3);
    r.Conectar();
    TPersonal& p = r.Reloj.Personal();
    // Removing administrators lowers the seeded privilege 3 to 0 on the engine, as the reload
    // confirms.
    ASSERT_TRUE(p.QuitarAdministradores());
    EXPECT_EQ(r.Estado().last(), QStringLiteral("Se quitaron administradores"));
    ASSERT_TRUE(p.Cargar(5));
    EXPECT_EQ(p.Privilegios(), 0);

    ASSERT_TRUE(p.CapturarHuella(5, 1));
    EXPECT_EQ(r.Estado().last(), QStringLiteral("Huella registrada"));
}

TEST(Personal, LimpiarPersonalBorraATodos)
{
    TRelojPrueba r;
    r.AgregarUsuario(QStringLiteral("5"), QStringLiteral("Eva"));
    r.AgregarUsuario(QStringLiteral("6"), QStringLiteral("Leo"));
    r.Conectar();
    ASSERT_TRUE(r.Reloj.Personal().LimpiarPersonal());
    EXPECT_EQ(r.Estado().last(), QStringLiteral("Limpiar usuarios"));
    // The engine itself holds no users afterwards, not only the model.
    EXPECT_TRUE(r.Motor->Estado().Usuarios.empty());

    // When ClearData is rejected, the same text "Limpiar usuarios" is logged in error form.
    r.Motor->InyectarFalla(QStringLiteral("ClearData"), CodigoReloj::Ocupado);
    EXPECT_FALSE(r.Reloj.Personal().LimpiarPersonal());
    EXPECT_EQ(r.Estado().last(), LineaError(QStringLiteral("Limpiar usuarios"), CodigoReloj::Ocupado));
}

// --- The user list --------------------------------------------------------------------

TEST(Personal, ListaEnAgregaTrasLasFilasYVaAlPrimero)
{
    TRelojPrueba r;
    r.AgregarUsuario(QStringLiteral("007"), QStringLiteral("Ana"), {}, QStringLiteral("0012345"));
    r.AgregarUsuario(QStringLiteral("12"), QStringLiteral("Luis, hijo"));
    r.Conectar();
    auto tabla = TablaPersonal();
    // A row that exists beforehand must stay first, with listed users appended after it.
    tabla->Append();
    tabla->FieldByName(QStringLiteral("ID")).SetAsInteger(99);
    tabla->Post();

    EXPECT_TRUE(r.Reloj.Personal().ListaEn(*tabla));
    // Appended rows get a running count from 1, then the number, name and card; "007" lists as 7
    // because the number is converted, and "Luis, hijo" keeps its comma.
    EXPECT_EQ(Filas(*tabla), (QStringList{QStringLiteral("99|||"), QStringLiteral("1|7|Ana|0012345"),
                                          QStringLiteral("2|12|Luis, hijo|")}));
    // After listing, the table sits on its first record, the pre-existing row.
    EXPECT_EQ(tabla->RecNo(), 1);
    EXPECT_EQ(r.Estado(), QStringList{listaGuardada});
}

TEST(Personal, ListaEnDeUnRelojSinUsuarios)
{
    TRelojPrueba r;
    r.Conectar();
    auto tabla = TablaPersonal();
    EXPECT_TRUE(r.Reloj.Personal().ListaEn(*tabla));
    EXPECT_EQ(tabla->RecordCount(), 0);
    EXPECT_EQ(r.Estado(), QStringList{listaGuardada});
}

TEST(Personal, ListaEnDeUnRelojQueNoSePuedeLeerLoDice)
{
    TRelojPrueba r;  // never connected
    auto tabla = TablaPersonal();
    // Unconnected, ListaEn fails with NoInicializado, logs the read error and still logs
    // listaGuardada.
    EXPECT_FALSE(r.Reloj.Personal().ListaEn(*tabla));
    EXPECT_EQ(tabla->RecordCount(), 0);
    EXPECT_EQ(r.Reloj.ErrorCode(), CodigoReloj::NoInicializado);
    EXPECT_EQ(r.Estado(), (QStringList{LineaError(QStringLiteral("Leer usuarios"), CodigoReloj::NoInicializado),
                                       listaGuardada}));
}

TEST(Personal, ListaEnConUnCodigoNoNumericoTerminaConErrorDeConversion)
{
    TRelojPrueba r;
    r.AgregarUsuario(QStringLiteral("1"), QStringLiteral("Ana"));
    r.AgregarUsuario(QStringLiteral("A2"), QStringLiteral("Luis"));
    r.Conectar();
    auto tabla = TablaPersonal();
    // "A2" is not a number, so the conversion throws after the first user has been appended.
    EXPECT_THROW(r.Reloj.Personal().ListaEn(*tabla), EConvertError);
    EXPECT_EQ(Filas(*tabla), QStringList{QStringLiteral("1|1|Ana|")});
    // Even after the throw the table is back in Browse state, not left in insert or edit.
    EXPECT_EQ(tabla->State(), TEstadoTabla::Browse);
}

// --- Users backup ---------------------------------------------------------------------

TEST(Personal, RespaldoNumeraDesdeDosEnAnsiConCrLf)
{
    TRelojPrueba r;
    r.AgregarUsuario(QStringLiteral("1"), QStringLiteral("Ana"), QStringLiteral("11"), QStringLiteral("100"));
    r.AgregarUsuario(QStringLiteral("2"), QStringLiteral("José"), {}, {}, 3, false);
    r.AgregarUsuario(QStringLiteral("3"), QStringLiteral("Eva"));
    r.Conectar();
    TCarpetaPrueba carpeta;
    const QString archivo = carpeta.Ruta(QStringLiteral("usuarios.bak"));
    ASSERT_TRUE(r.Reloj.Personal().Respaldar(archivo));
    // Field order is sequence number from 2, enrolment, name, password, privilege, card, and
    // enabled as -1 or 0, each line ending in CR LF. Ana traces to "2,1,Ana,11,0,100,-1". José is
    // written in the ANSI code page, one byte for his accented letter.
    EXPECT_EQ(LeerBytes(archivo), QByteArray("2,1,Ana,11,0,100,-1\r\n"
                                             "3,2,Jos\xe9,,3,,0\r\n"
                                             "4,3,Eva,,0,,-1\r\n"));
    EXPECT_EQ(r.Estado(), QStringList{finRespaldo.arg(archivo)});
}

TEST(Personal, RespaldoDeUnRelojSinUsuariosEsUnArchivoVacio)
{
    TRelojPrueba r;
    r.Conectar();
    TCarpetaPrueba carpeta;
    const QString archivo = carpeta.Ruta(QStringLiteral("vacio.bak"));
    EXPECT_TRUE(r.Reloj.Personal().Respaldar(archivo));
    // A clock with no users still creates the file, with zero bytes.
    EXPECT_TRUE(QFile::exists(archivo));
    EXPECT_EQ(LeerBytes(archivo), QByteArray());
}

TEST(Personal, RespaldoDeUnRelojQueNoSePuedeLeerNoEscribeArchivo)
{
    TRelojPrueba r;
    r.Conectar();
    r.Motor->InyectarFalla(QStringLiteral("ReadAllUsers"), CodigoReloj::Ocupado);
    TCarpetaPrueba carpeta;
    const QString archivo = carpeta.Ruta(QStringLiteral("usuarios.bak"));
    EXPECT_FALSE(r.Reloj.Personal().Respaldar(archivo));
    // When the read fails no file is created, yet both the read error and the closing line are
    // logged.
    EXPECT_FALSE(QFile::exists(archivo));
    EXPECT_EQ(r.Estado(), (QStringList{LineaError(QStringLiteral("Leer usuarios"), CodigoReloj::Ocupado),
                                       finRespaldo.arg(archivo)}));
}

TEST(Personal, RespaldoEnUnaCarpetaQueNoExisteLanzaSinLinea)
{
    TRelojPrueba r;
    r.AgregarUsuario(QStringLiteral("1"), QStringLiteral("Ana"));
    r.Conectar();
    TCarpetaPrueba carpeta;
    // A missing folder throws EFCreateError before any status line, the closing line included.
    EXPECT_THROW(r.Reloj.Personal().Respaldar(carpeta.Ruta(QStringLiteral("no/hay/u.bak"))), EFCreateError);
    EXPECT_TRUE(r.Estado().isEmpty());
}

TEST(Personal, RespaldoYRestauracionConservanCadaCampo)
{
    TRelojPrueba origen;
    origen.AgregarUsuario(QStringLiteral("007"), QStringLiteral("Ana María"), QStringLiteral("a\"b"),
                          QStringLiteral("0012345"), 3, true);
    origen.AgregarUsuario(QStringLiteral("8"), QStringLiteral("Pérez, Luis"), QStringLiteral("x,y"),
                          {}, 0, false);
    origen.AgregarUsuario(QStringLiteral("9"), QString(), QStringLiteral(" "), QStringLiteral("0"));
    origen.Conectar();
    TCarpetaPrueba carpeta;
    const QString archivo = carpeta.Ruta(QStringLiteral("usuarios.bak"));
    ASSERT_TRUE(origen.Reloj.Personal().Respaldar(archivo));
    // Fields are quoted when they hold a space, quote or comma, with inner quotes doubled; "007"
    // is kept as text in the file.
    EXPECT_EQ(CargarLineas(archivo).first(),
              QStringLiteral("2,007,\"Ana María\",\"a\"\"b\",3,0012345,-1"));

    TRelojPrueba destino;
    destino.Conectar();
    ASSERT_TRUE(destino.Reloj.Personal().Restaurar(archivo));
    const auto& usuarios = destino.Motor->Estado().Usuarios;
    ASSERT_EQ(usuarios.size(), 3u);
    // The enrolment number travels as a number: 007 comes back as 7.
    EXPECT_EQ(usuarios[0].Enrolamiento, QStringLiteral("7"));
    EXPECT_EQ(usuarios[0].Nombre, QStringLiteral("Ana María"));
    EXPECT_EQ(usuarios[0].Password, QStringLiteral("a\"b"));
    EXPECT_EQ(usuarios[0].Tarjeta, QStringLiteral("0012345"));
    EXPECT_EQ(usuarios[0].Privilegio, 3);
    EXPECT_TRUE(usuarios[0].Habilitado);
    EXPECT_EQ(usuarios[1].Nombre, QStringLiteral("Pérez, Luis"));
    EXPECT_EQ(usuarios[1].Password, QStringLiteral("x,y"));
    EXPECT_FALSE(usuarios[1].Habilitado);
    EXPECT_EQ(usuarios[2].Nombre, QString());
    EXPECT_EQ(usuarios[2].Password, QStringLiteral(" "));
    EXPECT_EQ(usuarios[2].Tarjeta, QStringLiteral("0"));
    // Each restored user logs its sequence field, its number and its name; the empty name ends the
    // line at ": ".
    EXPECT_EQ(destino.Estado(),
              (QStringList{QStringLiteral("Se restauro el usuario 2 7: Ana María"),
                           QStringLiteral("Se restauro el usuario 3 8: Pérez, Luis"),
                           QStringLiteral("Se restauro el usuario 4 9: "),
                           finRespaldo.arg(archivo)}));
    // A single refresh after all users, not one per user.
    EXPECT_EQ(destino.Llamadas(QStringLiteral("RefreshData")), QStringList{QStringLiteral("RefreshData 7")});
}

TEST(Personal, RestaurarConLaTerceraLineaVaciaEscribeDosYFalla)
{
    TRelojPrueba r;
    r.Conectar();
    TCarpetaPrueba carpeta;
    const QString archivo = carpeta.Ruta(QStringLiteral("u.bak"));
    // The third line is empty, so restore throws there after the first two users are written; the
    // fourth line is never reached.
    EscribirBytes(archivo, "2,1,Ana,,0,,-1\r\n3,2,Leo,,0,,0\r\n\r\n4,3,Eva,,0,,-1\r\n");
    EXPECT_THROW(r.Reloj.Personal().Restaurar(archivo), EStringListError);
    EXPECT_EQ(r.Llamadas(QStringLiteral("SetUserInfo")),
              (QStringList{QStringLiteral("SetUserInfo 7 1"), QStringLiteral("SetUserInfo 7 2")}));
    // The throw skips the closing refresh and the closing line, leaving two status lines.
    EXPECT_TRUE(r.Llamadas(QStringLiteral("RefreshData")).isEmpty());
    EXPECT_EQ(r.Estado().size(), 2);
    EXPECT_EQ(r.Motor->Estado().Usuarios.size(), 2u);
}

TEST(Personal, RestaurarLeeLasMarcasDeOrdenYCualquierFinDeLinea)
{
    const QByteArray latino = "2,5,\"Jos\xe9 Le\xf3n\",,0,,-1\r\n";
    // The same user as UTF-8 after its byte order mark, with LF line ends.
    const QByteArray utf8 = "\xef\xbb\xbf" "2,5,\"Jos\xc3\xa9 Le\xc3\xb3n\",,0,,-1\n";
    // UTF-16 after the little-endian mark; the code units are copied in the machine's own byte
    // order, with a CR line end.
    QByteArray utf16("\xff\xfe", 2);
    const QString texto = QStringLiteral("2,5,\"José León\",,0,,-1\r");
    utf16.append(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2);
    // What a text editor on Linux saves: UTF-8 without a mark.
    const QByteArray utf8SinMarca = "2,5,\"P\xc3\xa9rez Le\xc3\xb3n\",,0,,-1\n";
    const std::pair<QByteArray, QString> casos[] = {
        {latino, QStringLiteral("José León")},
        {utf8, QStringLiteral("José León")},
        {utf16, QStringLiteral("José León")},
        {utf8SinMarca, QStringLiteral("Pérez León")},
    };
    // A fresh clock and folder for each encoding.
    for (const auto& [bytes, nombre] : casos) {
        SCOPED_TRACE(nombre.toStdString());
        TRelojPrueba r;
        r.Conectar();
        TCarpetaPrueba carpeta;
        const QString archivo = carpeta.Ruta(QStringLiteral("u.bak"));
        EscribirBytes(archivo, bytes);
        ASSERT_TRUE(r.Reloj.Personal().Restaurar(archivo));
        ASSERT_EQ(r.Motor->Estado().Usuarios.size(), 1u);
        EXPECT_EQ(r.Motor->Estado().Usuarios[0].Nombre, nombre);
    }
}

TEST(Personal, RestaurarSigueTrasUnUsuarioRechazado)
{
    TRelojPrueba r;
    r.Conectar();
    TCarpetaPrueba carpeta;
    const QString archivo = carpeta.Ruta(QStringLiteral("u.bak"));
    // The clock takes names of up to 100 characters.
    const QString largo = QString(101, QLatin1Char('x'));
    // The engine rejects the first line with LongitudDatos; restore logs that error, goes on to
    // the second line, still returns true and refreshes once.
    GuardarLineas(archivo, {QStringLiteral("2,1,%1,,0,,-1").arg(largo), QStringLiteral("3,2,Leo,,0,,-1")});
    EXPECT_TRUE(r.Reloj.Personal().Restaurar(archivo));
    EXPECT_EQ(r.Estado(), (QStringList{LineaError(QStringLiteral("Restaurar usuario"), CodigoReloj::LongitudDatos),
                                       QStringLiteral("Se restauro el usuario 3 2: Leo"),
                                       finRespaldo.arg(archivo)}));
    EXPECT_EQ(r.Llamadas(QStringLiteral("RefreshData")).size(), 1);
}

TEST(Personal, RestaurarUnArchivoQueNoExisteLanza)
{
    TRelojPrueba r;
    r.Conectar();
    TCarpetaPrueba carpeta;
    // A missing backup throws EFOpenError and logs nothing.
    EXPECT_THROW(r.Reloj.Personal().Restaurar(carpeta.Ruta(QStringLiteral("no.bak"))), EFOpenError);
    EXPECT_TRUE(r.Estado().isEmpty());
}

// --- The backup line on its own -------------------------------------------------------

TEST(RespaldoUsuarios, CamposQueNoSonLoQueDebenLanzan)
{
    struct TCaso {
        const char* Linea;
        bool Lista;  // EStringListError rather than EConvertError
    };
    // An empty line and a line of six fields fail on the field count; a non-numeric field or an
    // enrolment number too large to convert fails conversion.
    const TCaso casos[] = {
        {"", true},
        {"2,1,Ana,,0,", true},
        {"dos,1,Ana,,0,,-1", false},
        {"2,1a,Ana,,0,,-1", false},
        {"2,1,Ana,,admin,,-1", false},
        {"2,1,Ana,,0,,si", false},
        {"2,99999999999,Ana,,0,,-1", false},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.Linea);
        if (c.Lista)
            EXPECT_THROW(LeerLineaRespaldo(QString::fromLatin1(c.Linea), 3), EStringListError);
        else
            EXPECT_THROW(LeerLineaRespaldo(QString::fromLatin1(c.Linea), 3), EConvertError);
    }
}

TEST(RespaldoUsuarios, ElCampoHabilitadoAceptaNumerosYPalabras)
{
    // Any nonzero number is enabled, -1 and 2 included, while "0.0" counts as zero; TRUE and FALSE
    // are accepted in any letter case.
    const std::pair<const char*, bool> casos[] = {
        {"-1", true}, {"0", false}, {"1", true}, {"2", true}, {"0.0", false},
        {"TRUE", true}, {"true", true}, {"False", false}, {"fAlSe", false},
    };
    for (const auto& [texto, habilitado] : casos) {
        SCOPED_TRACE(texto);
        const TUsuarioRespaldo u = LeerLineaRespaldo(QStringLiteral("2,1,A,,0,,%1").arg(QLatin1String(texto)), 1);
        EXPECT_EQ(u.Activo, habilitado);
    }
}

TEST(RespaldoUsuarios, ElErrorNombraLaLinea)
{
    try {
        LeerLineaRespaldo(QStringLiteral("2,x,Ana,,0,,-1"), 5);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        // The message quotes the bad field, then names the line with the number passed as the
        // second argument.
        EXPECT_EQ(e.Message(), QStringLiteral("'x' no es un valor entero válido (line 5 of the users backup)"));
    }
}
