// The simulated clock's semantics, driven through the in-process device SDK.
#include "carpetaprueba.h"
#include "clock/sdk/codigosreloj.h"
#include "relojprueba.h"
#include "seamprueba.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {
// One refusal: a label for test names, the call to run on a fresh TSDKLocal, and the error code it
// must leave.
struct TCasoRechazo {
    const char* Nombre;
    std::function<bool(TSDKLocal&)> Llamada;
    int Codigo;
};

// Lets googletest print a failing case by its label instead of by raw bytes.
void PrintTo(const TCasoRechazo& c, std::ostream* os)
{
    *os << c.Nombre;
}

class Rechazos : public ::testing::TestWithParam<TCasoRechazo> {};

// Shared output targets for the calls in the table; their values are never checked.
int v = 0;
QString t1, t2;
int i1 = 0;
bool b1 = false;

// Bounds implied by the table: parameters 1..34 and status numbers other than 0 and 13 exist
// (-100); machine numbers 0 and 255, language 3, speed 2, a negative threshold, invalid dates or
// hours, and malformed daylight rules are bad values (-4996). Lengths over 24 for enrolment, 100
// for name, 32 for password and 50 for card give -4997. Missing users, fingers, photos and files
// give -100, -4986 or -4984.
const TCasoRechazo casosRechazo[] = {
    {"parameter 0", [](TSDKLocal& r) { return r.SDK.GetDeviceInfo(1, 0, v); }, -100},
    {"parameter 35", [](TSDKLocal& r) { return r.SDK.GetDeviceInfo(1, 35, v); }, -100},
    {"set parameter 35", [](TSDKLocal& r) { return r.SDK.SetDeviceInfo(1, 35, 0); }, -100},
    {"machine number 0", [](TSDKLocal& r) { return r.SDK.SetDeviceInfo(1, 2, 0); }, -4996},
    {"machine number 255", [](TSDKLocal& r) { return r.SDK.SetDeviceInfo(1, 2, 255); }, -4996},
    {"language 3", [](TSDKLocal& r) { return r.SDK.SetDeviceInfo(1, 3, 3); }, -4996},
    {"network speed 2", [](TSDKLocal& r) { return r.SDK.SetDeviceInfo(1, 29, 2); }, -4996},
    {"negative threshold", [](TSDKLocal& r) { return r.SDK.SetDeviceInfo(1, 23, -1); }, -4996},
    {"status 13", [](TSDKLocal& r) { return r.SDK.GetDeviceStatus(1, 13, v); }, -100},
    {"status 0", [](TSDKLocal& r) { return r.SDK.GetDeviceStatus(1, 0, v); }, -100},
    {"30 February", [](TSDKLocal& r) { return r.SDK.SetDeviceTimeParts(1, 2024, 2, 30, 0, 0, 0); }, -4996},
    {"hour 24", [](TSDKLocal& r) { return r.SDK.SetDeviceTimeParts(1, 2024, 2, 1, 24, 0, 0); }, -4996},
    {"daylight support 2", [](TSDKLocal& r) { return r.SDK.SetDaylight(1, 2, "03-31 02:00", "10-27 03:00"); }, -4996},
    {"daylight 13th month", [](TSDKLocal& r) { return r.SDK.SetDaylight(1, 1, "13-01 02:00", "10-27 03:00"); }, -4996},
    {"daylight without zeros", [](TSDKLocal& r) { return r.SDK.SetDaylight(1, 1, "3-31 2:00", "10-27 03:00"); }, -4996},
    {"missing user", [](TSDKLocal& r) { return r.SDK.GetUserInfo(1, "5", t1, t2, i1, b1); }, -100},
    {"empty enrolment", [](TSDKLocal& r) { return r.SDK.SetUserInfo(1, "", "x", "", 0, true); }, -4996},
    {"enrolment of 25", [](TSDKLocal& r) { return r.SDK.SetUserInfo(1, QString(25, '1'), "x", "", 0, true); }, -4997},
    {"name of 101", [](TSDKLocal& r) { return r.SDK.SetUserInfo(1, "1", QString(101, 'x'), "", 0, true); }, -4997},
    {"password of 33", [](TSDKLocal& r) { return r.SDK.SetUserInfo(1, "1", "x", QString(33, 'x'), 0, true); }, -4997},
    {"card of 51", [](TSDKLocal& r) { r.SDK.SetCardNumber(QString(51, '1')); return r.SDK.SetUserInfo(1, "1", "x", "", 0, true); }, -4997},
    {"enrolment with a tab", [](TSDKLocal& r) { return r.SDK.SetUserInfo(1, "1\t2", "x", "", 0, true); }, -4996},
    {"delete missing user", [](TSDKLocal& r) { return r.SDK.DeleteUser(1, "5", 12); }, -100},
    {"delete backup 13", [](TSDKLocal& r) { r.Usuario("5"); return r.SDK.DeleteUser(1, "5", 13); }, -4996},
    {"delete finger not enrolled", [](TSDKLocal& r) { r.Usuario("5"); return r.SDK.DeleteUser(1, "5", 3); }, -100},
    {"finger template not enrolled", [](TSDKLocal& r) { r.Usuario("5"); return r.SDK.DeleteFingerTemplate(1, 5, 0); }, -100},
    {"enrol missing user", [](TSDKLocal& r) { return r.SDK.StartEnrollment(5, 0); }, -100},
    {"enrol finger 10", [](TSDKLocal& r) { r.Usuario("5"); return r.SDK.StartEnrollment(5, 10); }, -4996},
    {"missing photo", [](TSDKLocal& r) { return r.SDK.DeleteUserPhoto(1, "5.jpg"); }, -100},
    {"photo without .jpg", [](TSDKLocal& r) { return r.SDK.DeleteUserPhoto(1, "5.png"); }, -100},
    {"clear flag 0", [](TSDKLocal& r) { return r.SDK.ClearData(1, 0); }, -100},
    {"clear flag 5", [](TSDKLocal& r) { return r.SDK.ClearData(1, 5); }, -100},
    {"negative beep", [](TSDKLocal& r) { return r.SDK.Beep(-1); }, -4996},
    {"send missing file", [](TSDKLocal& r) { return r.SDK.SendFile(1, "/no/such/file.jpg"); }, -4986},
    {"restore missing file", [](TSDKLocal& r) { return r.SDK.RestoreData("/no/such/file.bak"); }, -4986},
    {"backup into a missing folder", [](TSDKLocal& r) { return r.SDK.BackupData("/no/such/folder/x.bak"); }, -4984},
};

INSTANTIATE_TEST_SUITE_P(MotorReloj, Rechazos, ::testing::ValuesIn(casosRechazo),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and '_', so "30 February"
                             // becomes "30_February".
                             std::string n = info.param.Nombre;
                             for (char& c : n)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });
}  // namespace

TEST_P(Rechazos, DevuelveFalsoYElCodigo)
{
    TSDKLocal r;
    // Snapshot taken before the call, so any change the refusal makes to parameters or the
    // daylight rule shows up below.
    const TEstadoReloj antes = r.Motor->Estado();
    EXPECT_FALSE(GetParam().Llamada(r));
    EXPECT_EQ(r.UltimoError(), GetParam().Codigo);
    // A refusal changes nothing but what the case itself set up.
    EXPECT_EQ(r.Motor->Estado().Parametros, antes.Parametros);
    EXPECT_EQ(r.Motor->Estado().Verano, antes.Verano);
}

TEST(MotorReloj, ParametrosDeUnRelojNuevo)
{
    TSDKLocal r;
    // A new clock has parameter 2 = 7 (machine number), 19 = 0xFFFF (an hour code shown as "No"),
    // 22 = 2048 (8:00) and 29 = 8 ("AUTO").
    const int esperados[][2] = {{1, 10}, {2, 7}, {9, 3}, {13, 1}, {19, 0xFFFF}, {22, 2048}, {29, 8}, {34, 0}};
    for (const auto& e : esperados) {
        int valor = -1;
        ASSERT_TRUE(r.SDK.GetDeviceInfo(1, e[0], valor)) << e[0];
        EXPECT_EQ(valor, e[1]) << e[0];
    }
}

// The machine number goes with every call but any is accepted: over TCP one connection
// reaches one clock, and a new clock model reads parameter 2 with machine number 1.
TEST(MotorReloj, CualquierNumeroDeMaquina)
{
    TSDKLocal r;
    int valor = 0;
    EXPECT_TRUE(r.SDK.GetDeviceInfo(1, 2, valor));
    EXPECT_EQ(valor, 7);
    // Written with machine number 99 and read back with 12, the value still arrives.
    EXPECT_TRUE(r.SDK.SetDeviceInfo(99, 2, 12));
    EXPECT_TRUE(r.SDK.GetDeviceInfo(12, 2, valor));
    EXPECT_EQ(valor, 12);
}

TEST(MotorReloj, ContadoresDeEstado)
{
    TSDKLocal r;
    ASSERT_TRUE(r.Usuario("1", "Admin", 3));
    ASSERT_TRUE(r.Usuario("2", "Ana"));
    ASSERT_TRUE(r.SDK.SetUserInfo(1, "3", "Luis", "1234", 0, true));
    ASSERT_TRUE(r.SDK.StartEnrollment(2, 0));
    ASSERT_TRUE(r.SDK.StartEnrollment(2, 1));
    ASSERT_TRUE(r.SDK.StartEnrollment(3, 5));
    ASSERT_EQ(r.Motor->AgregarMarcaciones({{"2", 1, 0, 2024, 1, 2, 8, 0, 0, 0},
                                           {"2", 1, 1, 2024, 1, 2, 17, 0, 0, 0}}),
              0);
    // Read from the state instead of fixed, since the setup calls above may each add log entries.
    const int operaciones = static_cast<int>(r.Motor->Estado().Operaciones.size());
    // With three users, one admin, one password, three fingerprints and two punches, the remaining
    // capacities are 30000 - 3 = 29997 and 2000000 - 2 = 1999998.
    const int esperados[][2] = {{1, 1},          {2, 3},      {3, 3},       {4, 1},
                                {5, operaciones}, {6, 2},     {7, 30000},   {8, 30000},
                                {9, 2000000},    {10, 29997}, {11, 29997}, {12, 1999998},
                                {21, 0},         {22, 1200}};
    for (const auto& e : esperados) {
        int valor = -1;
        ASSERT_TRUE(r.SDK.GetDeviceStatus(1, e[0], valor)) << e[0];
        EXPECT_EQ(valor, e[1]) << "status " << e[0];
    }
}

TEST(MotorReloj, HoraDelRelojEsLaDelEquipoMasElDesfase)
{
    TSeamPruebaInstalado seam;
    seam->AhoraFijo = QDateTime(QDate(2024, 3, 10), QTime(12, 0, 0));
    TSDKLocal r;
    // 02:30 on a night when the clocks of many zones jump: the clock keeps it as written.
    ASSERT_TRUE(r.SDK.SetDeviceTimeParts(1, 2024, 3, 10, 2, 30, 15));
    seam->AhoraFijo = seam->AhoraFijo.addSecs(60);
    int a, m, d, h, mi, s;
    ASSERT_TRUE(r.SDK.GetDeviceTime(1, a, m, d, h, mi, s));
    // A minute later on the computer the clock reads 02:31:15, its own time plus the elapsed
    // minute.
    EXPECT_EQ(QList<int>({a, m, d, h, mi, s}), QList<int>({2024, 3, 10, 2, 31, 15}));
    // Setting from the computer copies its 12:01:00 and brings the offset to 0.
    ASSERT_TRUE(r.SDK.SetDeviceTime(1));
    ASSERT_TRUE(r.SDK.GetDeviceTime(1, a, m, d, h, mi, s));
    EXPECT_EQ(QList<int>({a, m, d, h, mi, s}), QList<int>({2024, 3, 10, 12, 1, 0}));
    EXPECT_EQ(r.Motor->Estado().DesfaseSegundos, 0);
}

// The computer's zone (Europe/Madrid in the tests) moves its clocks on 2024-03-31 at 02:00
// and on 2024-10-27 at 03:00; the emulated clock moves only by its own rule.
TEST(MotorReloj, LaHoraSigueElHorarioDeVeranoDelRelojYNoElDelEquipo)
{
    const THorarioVerano apagado;
    const THorarioVerano norte{1, QStringLiteral("04-07 02:00"), QStringLiteral("10-20 03:00")};
    const THorarioVerano sur{1, QStringLiteral("10-06 02:00"), QStringLiteral("04-07 03:00")};
    const auto local = [](int AMes, int ADia, int AHora, int AMinuto) {
        return QDateTime(QDate(2024, AMes, ADia), QTime(AHora, AMinuto, 30));
    };
    struct TCaso {
        const char* Que;
        THorarioVerano Regla;
        QDateTime Equipo;     // the computer's time when the clock is set
        TMomentoReloj Puesta; // the clock's time set then
        TMomentoReloj Minuto; // the clock's time a minute later
    };
    // With the rule off, the clock counts straight through both of the computer's jumps. Under the
    // northern rule, one minute takes 01:59:30 to 03:00:30 at its start and 02:59:30 back to
    // 02:00:30 at its end. The southern rule, from October to April, spans New Year with no jump
    // and leaves June unchanged.
    const TCaso casos[] = {
        {"off, the computer moves ahead", apagado, local(3, 31, 1, 59),
         {2024, 3, 31, 1, 59, 30}, {2024, 3, 31, 2, 0, 30}},
        {"off, the computer moves back", apagado,
         QDateTime(QDate(2024, 10, 27), QTime(0, 59, 30), Qt::UTC).toLocalTime(),
         {2024, 10, 27, 2, 59, 30}, {2024, 10, 27, 3, 0, 30}},
        {"on, the clock's start", norte, local(4, 7, 1, 59),
         {2024, 4, 7, 1, 59, 30}, {2024, 4, 7, 3, 0, 30}},
        {"on, the clock's end", norte, local(10, 20, 2, 59),
         {2024, 10, 20, 2, 59, 30}, {2024, 10, 20, 2, 0, 30}},
        {"on across the turn of the year", sur, local(12, 31, 23, 59),
         {2024, 12, 31, 23, 59, 30}, {2025, 1, 1, 0, 0, 30}},
        {"on, outside its months", sur, local(6, 1, 12, 0),
         {2024, 6, 1, 12, 0, 30}, {2024, 6, 1, 12, 1, 30}},
    };
    for (const TCaso& c : casos) {
        // Each case gets its own seam and SDK, so no time or rule carries into the next case.
        TSeamPruebaInstalado seam;
        seam->AhoraFijo = c.Equipo;
        TSDKLocal r;
        ASSERT_TRUE(r.SDK.SetDaylight(1, c.Regla.Soporte, c.Regla.Inicio, c.Regla.Fin)) << c.Que;
        const TMomentoReloj& p = c.Puesta;
        ASSERT_TRUE(r.SDK.SetDeviceTimeParts(1, p.Anio, p.Mes, p.Dia, p.Hora, p.Minuto, p.Segundo)) << c.Que;
        seam->AhoraFijo = c.Equipo.addSecs(60);
        int a, m, d, h, mi, s;
        ASSERT_TRUE(r.SDK.GetDeviceTime(1, a, m, d, h, mi, s)) << c.Que;
        const TMomentoReloj& e = c.Minuto;
        EXPECT_EQ(QList<int>({a, m, d, h, mi, s}), QList<int>({e.Anio, e.Mes, e.Dia, e.Hora, e.Minuto, e.Segundo}))
            << c.Que;
    }
}

TEST(MotorReloj, HorarioDeVeranoIdaYVuelta)
{
    TSDKLocal r;
    // A leap-day date is accepted in the rule and read back exactly as written.
    ASSERT_TRUE(r.SDK.SetDaylight(1, 1, "02-29 02:00", "11-03 03:00"));
    int soporte = 0;
    QString inicio, fin;
    ASSERT_TRUE(r.SDK.GetDaylight(1, soporte, inicio, fin));
    EXPECT_EQ(soporte, 1);
    EXPECT_EQ(inicio, QStringLiteral("02-29 02:00"));
    EXPECT_EQ(fin, QStringLiteral("11-03 03:00"));
}

TEST(MotorReloj, UsuarioReemplazadoConservaHuellasYLugar)
{
    TSDKLocal r;
    ASSERT_TRUE(r.Usuario("1", "Ana", 0, "111"));
    ASSERT_TRUE(r.Usuario("2", "Luis"));
    ASSERT_TRUE(r.SDK.StartEnrollment(1, 4));
    // Saving user "1" again replaces name, privilege and card but keeps its one fingerprint and
    // its place at the front.
    ASSERT_TRUE(r.Usuario("1", "Ana María", 3, "0012345"));
    const TUsuarioReloj* u = r.Buscar("1");
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Nombre, QStringLiteral("Ana María"));
    EXPECT_EQ(u->Tarjeta, QStringLiteral("0012345"));
    EXPECT_EQ(u->Huellas(), 1);
    EXPECT_EQ(r.Motor->Estado().Usuarios.front().Enrolamiento, QStringLiteral("1"));
    // An import that names the user again keeps its fingerprints too.
    ASSERT_EQ(r.Motor->AgregarUsuarios({{"1", "Ana M.", "", 0, true, "1", 0, false}}), 0);
    EXPECT_EQ(r.Buscar("1")->Nombre, QStringLiteral("Ana M."));
    EXPECT_EQ(r.Buscar("1")->Huellas(), 1);
}

TEST(MotorReloj, UsuarioConTarjetaIdaYVuelta)
{
    TSDKLocal r;
    r.SDK.SetCardNumber(QStringLiteral("0012345"));
    ASSERT_TRUE(r.SDK.SetUserInfo(1, "007", "Ana, Pérez", "p\"w", 3, true));
    QString nombre, pass, tarjeta;
    int priv = 0;
    bool hab = false;
    ASSERT_TRUE(r.SDK.GetUserInfo(1, "007", nombre, pass, priv, hab));
    r.SDK.GetCardNumber(tarjeta);
    EXPECT_EQ(nombre, QStringLiteral("Ana, Pérez"));
    EXPECT_EQ(pass, QStringLiteral("p\"w"));
    EXPECT_EQ(priv, 3);
    EXPECT_TRUE(hab);
    EXPECT_EQ(tarjeta, QStringLiteral("0012345"));
}

// A card set once must neither pass on to the next user nor be wiped from one saved again.
TEST(MotorReloj, TarjetaSoloParaElSiguienteSetUserInfo)
{
    TSDKLocal r;
    r.SDK.SetCardNumber(QStringLiteral("0012345"));
    ASSERT_TRUE(r.SDK.SetUserInfo(1, "1", "Ana", "", 0, true));
    ASSERT_TRUE(r.SDK.SetUserInfo(1, "2", "Luis", "", 0, true));
    ASSERT_TRUE(r.SDK.SetUserInfo(1, "1", "Ana María", "", 0, true));
    EXPECT_EQ(r.Buscar("1")->Tarjeta, QStringLiteral("0012345"));
    EXPECT_EQ(r.Buscar("1")->Nombre, QStringLiteral("Ana María"));
    EXPECT_EQ(r.Buscar("2")->Tarjeta, QString());
    r.SDK.SetCardNumber(QString());
    ASSERT_TRUE(r.SDK.SetUserInfo(1, "1", "Ana", "", 0, true));
    EXPECT_EQ(r.Buscar("1")->Tarjeta, QString());  // an empty card set on purpose clears it
}

TEST(MotorReloj, TarjetaDelUltimoUsuarioLeido)
{
    TSDKLocal r;
    ASSERT_TRUE(r.Usuario("1", "Ana", 0, "0012345"));
    ASSERT_TRUE(r.Usuario("2", "Luis", 0, ""));
    QString nombre, pass, tarjeta, enrol;
    int priv = 0;
    bool hab = false;
    ASSERT_TRUE(r.SDK.ReadAllUsers(1));
    QStringList tarjetas;
    // While enumerating, GetCardNumber gives the card of the user just returned, so user "2" shows
    // an empty card.
    while (r.SDK.NextUser(1, enrol, nombre, pass, priv, hab)) {
        r.SDK.GetCardNumber(tarjeta);
        tarjetas << enrol + QLatin1Char('=') + tarjeta;
    }
    EXPECT_EQ(tarjetas, QStringList({"1=0012345", "2="}));
    ASSERT_TRUE(r.SDK.GetUserInfo(1, "1", nombre, pass, priv, hab));
    // A refused read leaves the card of the last user read.
    EXPECT_FALSE(r.SDK.GetUserInfo(1, "9", nombre, pass, priv, hab));
    r.SDK.GetCardNumber(tarjeta);
    EXPECT_EQ(tarjeta, QStringLiteral("0012345"));
}

TEST(MotorReloj, BorrarUsuarioSegunNumeroDeRespaldo)
{
    struct TCaso {
        int Respaldo;
        bool Existe;
        int Huellas;
        bool ConPassword;
    };
    // Backup numbers: 0 removes finger 0 and leaves 1 finger, 10 removes the password and keeps 2
    // fingers, 11 removes all fingers and keeps the password, and 12 removes the user and photo.
    const TCaso casos[] = {{0, true, 1, true}, {10, true, 2, false}, {11, true, 0, true}, {12, false, 0, false}};
    for (const TCaso& c : casos) {
        TCarpetaPrueba carpeta;
        TSDKLocal r;
        ASSERT_TRUE(r.SDK.SetUserInfo(1, "007", "Ana", "1234", 0, true));
        // Enrolment number 7 reaches the user saved as "007".
        ASSERT_TRUE(r.SDK.StartEnrollment(7, 0));
        ASSERT_TRUE(r.SDK.StartEnrollment(7, 1));
        QFile foto(carpeta.Ruta("007.jpg"));
        ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
        foto.write("jpeg");
        foto.close();
        ASSERT_TRUE(r.SDK.SendFile(1, carpeta.Ruta("007.jpg")));

        ASSERT_TRUE(r.SDK.DeleteUser(1, "007", c.Respaldo)) << c.Respaldo;
        const TUsuarioReloj* u = r.Buscar("007");
        ASSERT_EQ(u != nullptr, c.Existe) << c.Respaldo;
        // The photo goes with the user, and only then.
        EXPECT_EQ(r.Motor->Estado().Archivos.count("007.jpg") == 1, c.Existe) << c.Respaldo;
        if (u) {
            EXPECT_EQ(u->Huellas(), c.Huellas) << c.Respaldo;
            EXPECT_EQ(!u->Password.isEmpty(), c.ConPassword) << c.Respaldo;
        }
    }
}

TEST(MotorReloj, LimpiarDatosSegunBandera)
{
    struct TCaso {
        int Bandera;
        int Usuarios, Huellas, Operaciones;
    };
    // Per flag, the user and fingerprint counts expected afterwards, and the operation count where
    // it is checked (-1 means unchecked): flag 1 drops fingerprints, 3 the operation log, 4 users
    // and fingerprints.
    const TCaso casos[] = {{1, 2, 0, -1}, {2, 2, 1, -1}, {3, 2, 1, 0}, {4, 0, 0, -1}};
    for (const TCaso& c : casos) {
        TSDKLocal r;
        ASSERT_TRUE(r.Usuario("1"));
        ASSERT_TRUE(r.Usuario("2", "Luis", 3));
        ASSERT_TRUE(r.SDK.StartEnrollment(1, 0));
        ASSERT_EQ(r.Motor->AgregarMarcaciones({{"1", 1, 0, 2024, 1, 2, 8, 0, 0, 0}}), 0);
        ASSERT_TRUE(r.SDK.ClearData(1, c.Bandera));
        int valor = -1;
        r.SDK.GetDeviceStatus(1, 2, valor);
        EXPECT_EQ(valor, c.Usuarios) << c.Bandera;
        r.SDK.GetDeviceStatus(1, 3, valor);
        EXPECT_EQ(valor, c.Huellas) << c.Bandera;
        r.SDK.GetDeviceStatus(1, 6, valor);
        EXPECT_EQ(valor, 1) << "punches stay, flag " << c.Bandera;
        if (c.Operaciones >= 0) {
            r.SDK.GetDeviceStatus(1, 5, valor);
            EXPECT_EQ(valor, c.Operaciones) << c.Bandera;
        }
    }
}

TEST(MotorReloj, QuitarAdministradoresYBorrarMarcacionesYBitacora)
{
    TSDKLocal r;
    ASSERT_TRUE(r.Usuario("1", "Admin", 3));
    ASSERT_TRUE(r.Usuario("2", "Super", 14));
    ASSERT_EQ(r.Motor->AgregarMarcaciones({{"1", 1, 0, 2024, 1, 2, 8, 0, 0, 0}}), 0);
    // Both privilege 3 and privilege 14 fall to 0.
    ASSERT_TRUE(r.SDK.ClearAdministrators(1));
    EXPECT_EQ(r.Buscar("1")->Privilegio, 0);
    EXPECT_EQ(r.Buscar("2")->Privilegio, 0);
    ASSERT_TRUE(r.SDK.ClearAttendanceLog(1));
    EXPECT_TRUE(r.Motor->Estado().Marcaciones.empty());
    ASSERT_TRUE(r.SDK.ClearOperationLog(1));
    EXPECT_TRUE(r.Motor->Estado().Operaciones.empty());
}

TEST(MotorReloj, FotosPorNombreYTodas)
{
    TCarpetaPrueba carpeta;
    TSDKLocal r;
    for (const char* nombre : {"15.jpg", "16.JPG", "logo.png"}) {
        QFile f(carpeta.Ruta(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(nombre);
        f.close();
        ASSERT_TRUE(r.SDK.SendFile(1, carpeta.Ruta(nombre))) << nombre;
    }
    EXPECT_EQ(r.Motor->Estado().Archivos.at("15.jpg"), QByteArray("15.jpg"));
    ASSERT_TRUE(r.SDK.DeleteUserPhoto(1, "15.jpg"));
    // "ALL" removes photos regardless of the case of ".jpg", so "16.JPG" goes too and "logo.png"
    // stays.
    ASSERT_TRUE(r.SDK.DeleteUserPhoto(1, "ALL"));
    // Photos only: other files stay.
    ASSERT_EQ(r.Motor->Estado().Archivos.size(), 1u);
    EXPECT_EQ(r.Motor->Estado().Archivos.begin()->first, QStringLiteral("logo.png"));
    EXPECT_TRUE(r.SDK.DeleteUserPhoto(1, "ALL"));  // nothing left to delete is no error
}

TEST(MotorReloj, RespaldoYRestauracionDelRelojEntero)
{
    TCarpetaPrueba carpeta;
    TSDKLocal r;
    ASSERT_TRUE(r.Usuario("007", "Ana, \"la\" Pérez", 3, "0012345"));
    ASSERT_TRUE(r.SDK.StartEnrollment(7, 2));
    ASSERT_EQ(r.Motor->AgregarMarcaciones({{"007", 1, 0, 2024, 3, 10, 2, 30, 0, 5}}), 0);
    ASSERT_TRUE(r.SDK.SetDeviceInfo(1, 23, 40));
    ASSERT_TRUE(r.SDK.SetDaylight(1, 1, "03-10 02:00", "11-03 02:00"));
    const QString ruta = carpeta.Ruta("reloj completo.bak");
    ASSERT_TRUE(r.SDK.BackupData(ruta));
    const TEstadoReloj respaldado = r.Motor->Estado();

    // Flag 4, a cleared log and a changed parameter 23 must all be undone by the restore.
    ASSERT_TRUE(r.SDK.ClearData(1, 4));
    ASSERT_TRUE(r.SDK.ClearAttendanceLog(1));
    ASSERT_TRUE(r.SDK.SetDeviceInfo(1, 23, 20));
    ASSERT_TRUE(r.SDK.RestoreData(ruta));
    TEstadoReloj restaurado = r.Motor->Estado();
    // The restoration itself is logged after the restored records.
    ASSERT_EQ(restaurado.Operaciones.size(), respaldado.Operaciones.size() + 1);
    restaurado.Operaciones.pop_back();
    // With the restore's own log entry removed, users, fingerprints, punches, parameters and the
    // daylight rule equal the backed-up state.
    EXPECT_TRUE(restaurado == respaldado);
}

TEST(MotorReloj, RestauracionRechazadaNoTocaElReloj)
{
    TCarpetaPrueba carpeta;
    TSDKLocal r;
    ASSERT_TRUE(r.Usuario("1"));
    const QString ruta = carpeta.Ruta("r.bak");
    ASSERT_TRUE(r.SDK.BackupData(ruta));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray datos = f.readAll();
    // One byte in the middle of the backup is flipped, which must make the restore fail as a
    // whole.
    datos[datos.size() / 2] = static_cast<char>(datos[datos.size() / 2] ^ 0x5A);
    f.seek(0);
    f.write(datos);
    f.close();
    ASSERT_TRUE(r.Usuario("2"));
    EXPECT_FALSE(r.SDK.RestoreData(ruta));
    EXPECT_EQ(r.UltimoError(), -13012);
    // User "2", added after the backup, is still there, so the rejected restore changed nothing.
    EXPECT_EQ(r.Motor->Estado().Usuarios.size(), 2u);
}

TEST(MotorReloj, CapturaDeImagenEnBmp)
{
    TCarpetaPrueba carpeta;
    TSDKLocal r;
    int ancho = 80, alto = 0;
    // The buffer is sized before the call, and the width 80 goes in while the height comes back.
    QByteArray imagen(524288, '\0');
    const QString ruta = carpeta.Ruta("fp.bmp");
    ASSERT_TRUE(r.SDK.CaptureImage(true, ancho, alto, imagen, ruta));
    EXPECT_EQ(imagen.size(), ancho * alto);
    QFile bmp(ruta);
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    const QByteArray contenido = bmp.readAll();
    EXPECT_TRUE(contenido.startsWith("BM"));
    // Rows are padded to a multiple of 4 bytes; 80 already is one, so each row is 80 bytes.
    EXPECT_EQ(contenido.size(), 14 + 40 + 1024 + ((ancho + 3) / 4 * 4) * alto);
}

TEST(MotorReloj, EnumeracionesTerminanYVuelvenAEmpezar)
{
    TSDKLocal r;
    ASSERT_EQ(r.Motor->AgregarMarcaciones({{"1", 1, 0, 2024, 1, 2, 8, 0, 0, 0},
                                           {"2", 2, 1, 2024, 1, 2, 17, 0, 0, 3}}),
              0);
    QString e;
    int vm, io, a, m, d, h, mi, s, w;
    // Next before any Read hands back nothing.
    EXPECT_FALSE(r.SDK.NextAttendanceRecord(1, e, vm, io, a, m, d, h, mi, s, w));
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        ASSERT_TRUE(r.SDK.ReadAttendanceLog(1));
        int n = 0;
        while (r.SDK.NextAttendanceRecord(1, e, vm, io, a, m, d, h, mi, s, w))
            ++n;
        EXPECT_EQ(n, 2);
        // Once exhausted, Next stays false until the next Read starts over.
        EXPECT_FALSE(r.SDK.NextAttendanceRecord(1, e, vm, io, a, m, d, h, mi, s, w));
    }
}

TEST(MotorReloj, BitacoraRegistraLoQueHaceElSoftware)
{
    TSeamPruebaInstalado seam;
    seam->AhoraFijo = QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9));
    TSDKLocal r;
    ASSERT_TRUE(r.Usuario("15"));
    ASSERT_TRUE(r.SDK.SetDeviceInfo(1, 9, 4));
    ASSERT_TRUE(r.SDK.ReadOperationLog(1));
    int t, e, p4, p1, p2, man, p3, a, m, d, h, mi, s;
    QStringList vistos;
    while (r.SDK.NextOperationRecord(1, t, e, p4, p1, p2, man, p3, a, m, d, h, mi, s))
        vistos << QStringLiteral("%1 t%2 e%3 %4/%5 %6-%7-%8 %9:%10:%11")
                      .arg(man).arg(t).arg(e).arg(p1).arg(p2).arg(a).arg(m).arg(d).arg(h).arg(mi).arg(s);
    // Creating user 15 is logged first with manipulation 6, then setting parameter 9 to 4 with
    // manipulation 5, both stamped with the seam's time.
    EXPECT_EQ(vistos, QStringList({"6 t7 e0 15/0 2024-3-5 7:8:9", "5 t7 e0 9/4 2024-3-5 7:8:9"}));
}

TEST(MotorReloj, BloqueoDelTecladoTerminaConLaSesion)
{
    TSDKLocal r;
    // The keypad lock is tied to the session, so Disconnect lifts it.
    ASSERT_TRUE(r.SDK.EnableDevice(1, false));
    EXPECT_FALSE(r.Motor->Habilitado());
    r.SDK.Disconnect();
    EXPECT_TRUE(r.Motor->Habilitado());
}

TEST(MotorReloj, FallaInyectadaYSesionUnica)
{
    TSDKLocal r;
    r.Motor->InyectarFalla(QStringLiteral("GetDeviceInfo"), -7);
    int valor = 0;
    EXPECT_FALSE(r.SDK.GetDeviceInfo(1, 2, valor));
    EXPECT_EQ(r.UltimoError(), -7);
    EXPECT_TRUE(r.SDK.GetDeviceStatus(1, 2, valor));  // only that operation
    r.Motor->InyectarFalla(QStringLiteral("GetDeviceInfo"), 0);
    EXPECT_TRUE(r.SDK.GetDeviceInfo(1, 2, valor));

    TDeviceSDKLocal segundo(r.Motor);
    // While the first SDK holds the session, a second is refused with -201.
    EXPECT_FALSE(segundo.Connect({}, 0));
    EXPECT_EQ([&] { int c = 0; segundo.GetLastError(c); return c; }(), -201);
    r.SDK.Disconnect();
    // Once the session is free, an injected Connect fault applies, and its -307 replaces the busy
    // code.
    r.Motor->InyectarFalla(QStringLiteral("Connect"), -307);
    EXPECT_FALSE(segundo.Connect({}, 0));
    EXPECT_EQ([&] { int c = 0; segundo.GetLastError(c); return c; }(), -307);
}

TEST(MotorReloj, SinConexionTodoFallaConMenosUno)
{
    // A default motor with no session: each call below must fail with -1.
    auto motor = std::make_shared<TMotorReloj>();
    TDeviceSDKLocal sdk(motor);
    int valor = 0;
    QString texto;
    const std::function<bool()> llamadas[] = {
        [&] { return sdk.GetDeviceInfo(1, 2, valor); },
        [&] { return sdk.GetFirmwareVersion(1, texto); },
        [&] { return sdk.ReadAttendanceLog(1); },
        [&] { return sdk.SendFile(1, "x.jpg"); },
        [&] { return sdk.BackupData("x.bak"); },
        [&] { return sdk.Beep(10); },
    };
    for (const auto& llamada : llamadas) {
        EXPECT_FALSE(llamada());
        int codigo = 0;
        sdk.GetLastError(codigo);
        EXPECT_EQ(codigo, -1);
    }
    // Disconnecting twice without a session must not fail.
    sdk.Disconnect();
    sdk.Disconnect();
}
