#!/usr/bin/env bash
# instalacion_test.sh CMAKE BUILD_DIR VERSION SOURCE_DIR
# Installs BUILD_DIR into a temporary prefix, then checks what an installation must hold: the
# exact file layout, icons of the sizes their folders claim, a desktop entry and metadata that
# the desktop's own validators accept and that point at what was installed, manual pages made
# from this version and free of build paths, the documentation folder of a Debian package,
# systemd user units that run the installed quil-cli, the user guide with its pictures, and
# programs that need nothing from the build tree and answer --version. Where lintian and
# systemd-analyze are installed, the Debian package of this build and the units pass them.
set -uo pipefail
cmake=$1 build=$2 version=$3 fuentes=$4

fallos=0
fallo() { echo "FALLO: $*" >&2; fallos=$((fallos + 1)); }

for herramienta in desktop-file-validate appstreamcli readelf ldd; do
  command -v "$herramienta" >/dev/null || { echo "falta $herramienta: scripts/deps lo instala" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefijo=$tmp/usr
"$cmake" --install "$build" --prefix "$prefijo" >"$tmp/install.log" 2>&1 \
  || { cat "$tmp/install.log" >&2; echo "FALLO: cmake --install" >&2; exit 1; }

manual=$prefijo/share/doc/quil/manual
# The pictures the guide shows, as its page names them.
imagenes=$(grep -o '<img[^>]*src="[^"]*"' "$manual/index.html" 2>/dev/null | sed 's/.*src="\([^"]*\)"/\1/' | sort -u)

# The layout, file by file: nothing missing and nothing that does not belong.
tamanos=(16 22 24 32 48 64)
programas=(quil-client quil-cli quil-reloj-sim quil-servidor-sim)
unidades=(quil-recolectar.service quil-recolectar.timer)
esperado=$(
  for p in "${programas[@]}"; do echo "bin/$p"; echo "share/man/man1/$p.1.gz"; done
  for t in "${tamanos[@]}"; do echo "share/icons/hicolor/${t}x$t/apps/quil-client.png"; done
  for u in "${unidades[@]}"; do echo "lib/systemd/user/$u"; done
  for d in copyright changelog.gz recoleccion.md servidor-rest.md manual/index.html; do echo "share/doc/quil/$d"; done
  for i in $imagenes; do echo "share/doc/quil/manual/$i"; done
  echo share/doc-base/quil-manual
  echo share/applications/quil-client.desktop
  echo share/metainfo/local.quil.client.metainfo.xml
)
instalado=$(cd "$prefijo" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [[ "$instalado" != "$(sort <<<"$esperado")" ]]; then
  fallo "la instalación no es la esperada"
  diff <(sort <<<"$esperado") <(echo "$instalado") >&2
fi

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for t in "${tamanos[@]}"; do
  icono=$prefijo/share/icons/hicolor/${t}x$t/apps/quil-client.png
  [[ -f $icono ]] || continue
  medidas=$(od -An -tu1 -j16 -N8 "$icono" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  [[ $medidas == "${t}x$t" ]] || fallo "el icono de ${t}x$t mide $medidas"
done

escritorio=$prefijo/share/applications/quil-client.desktop
metadatos=$prefijo/share/metainfo/local.quil.client.metainfo.xml
desktop-file-validate "$escritorio" || fallo "desktop-file-validate rechaza quil-client.desktop"
appstreamcli validate --no-net "$metadatos" || fallo "appstreamcli rechaza los metadatos"
# The entry starts an installed program and names the installed icon; the metadata launches
# this entry and carries this version.
exec_=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$escritorio")
icono=$(sed -n 's/^Icon=//p' "$escritorio")
[[ -x $prefijo/bin/$exec_ ]] || fallo "Exec=$exec_ no es un programa instalado"
[[ -f $prefijo/share/icons/hicolor/48x48/apps/$icono.png ]] || fallo "Icon=$icono no es un icono instalado"
grep -q '<launchable type="desktop-id">quil-client.desktop</launchable>' "$metadatos" \
  || fallo "los metadatos no lanzan quil-client.desktop"
grep -q "<release version=\"$version\"" "$metadatos" || fallo "los metadatos no dicen la versión $version"

# The programs: nothing resolved from the build or source tree, nothing unresolved, no search
# path baked in, and the same answer to --version without a display.
for p in "${programas[@]}"; do
  binario=$prefijo/bin/$p
  [[ -x $binario ]] || continue
  bibliotecas=$(ldd "$binario" 2>&1)
  grep -q "not found" <<<"$bibliotecas" && fallo "$p: bibliotecas sin resolver: $(grep 'not found' <<<"$bibliotecas")"
  grep -qF "$build" <<<"$bibliotecas" && fallo "$p enlaza bibliotecas del árbol de compilación"
  readelf -d "$binario" | grep -qE 'RPATH|RUNPATH' && fallo "$p lleva una ruta de búsqueda de bibliotecas"
  salida=$(cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binario" --version 2>&1)
  codigo=$?
  [[ $codigo -eq 0 && $salida == "$p v$version" ]] \
    || fallo "$p --version respondió '$salida' (código $codigo), se esperaba '$p v$version'"
done

# Manual pages: this version, a synopsis, no path of the build, the other pages and not
# itself under VÉASE TAMBIÉN, and in quil-cli's a subsection for every command it lists.
for p in "${programas[@]}"; do
  pagina=$prefijo/share/man/man1/$p.1.gz
  [[ -f $pagina ]] || continue
  texto=$(zcat "$pagina")
  grep -q '^\.TH' <<<"$texto" || fallo "$p.1.gz no es una página de manual"
  grep -q '^\.SH SINOPSIS' <<<"$texto" || fallo "el manual de $p no tiene SINOPSIS"
  grep -qF "$build" <<<"$texto" && fallo "el manual de $p contiene la carpeta de compilación"
  grep -qF "$fuentes" <<<"$texto" && fallo "el manual de $p contiene la carpeta de las fuentes"
  vease=$(sed -n '/^\.SH VÉASE TAMBIÉN/,$p' <<<"$texto")
  grep -q "^\.BR $p (1)" <<<"$vease" && fallo "el manual de $p se nombra a sí mismo en VÉASE TAMBIÉN"
  for otro in "${programas[@]}"; do
    [[ $otro == "$p" ]] || grep -q "^\.BR $otro (1)" <<<"$vease" || fallo "el manual de $p no nombra a $otro"
  done
  if [[ $p != quil-client ]]; then
    grep -q "$version" <<<"$texto" || fallo "el manual de $p no es el de la versión $version"
  fi
done
ordenes=$("$prefijo/bin/quil-cli" --help | sed -n '/^Órdenes:/,/^$/p' | sed -n 's/^  \(\S\+\( \S\+\)*\)  .*/\1/p')
[[ -n $ordenes ]] || fallo "quil-cli --help no lista sus órdenes"
while read -r orden; do
  zcat "$prefijo/share/man/man1/quil-cli.1.gz" | grep -qxF ".SS ${orden//-/\\-}" \
    || fallo "el manual de quil-cli no tiene sección para la orden '$orden'"
done <<<"$ordenes"

# The documentation folder of a Debian package: a machine-readable copyright and a Debian
# changelog of this version, compressed without a name or a time in its header.
documentos=$prefijo/share/doc/quil
head -n1 "$documentos/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fallo "el copyright no está en el formato legible por máquina"
if [[ -f $documentos/changelog.gz ]]; then
  [[ $(od -An -tu1 -j3 -N5 "$documentos/changelog.gz" | tr -s ' ') == " 0 0 0 0 0" ]] \
    || fallo "changelog.gz lleva nombre u hora en su cabecera (gzip -9n)"
  zcat "$documentos/changelog.gz" | head -n1 | grep -q "^quil ($version) " \
    || fallo "el changelog no empieza por la versión $version"
fi

# The user units: they run the installed quil-cli, use nothing only a system manager has,
# and systemd accepts them.
for u in "${unidades[@]}"; do
  unidad=$prefijo/lib/systemd/user/$u
  [[ -f $unidad ]] || continue
  grep -qE 'network-online\.target|multi-user\.target|^User=' "$unidad" && fallo "$u usa lo que solo tiene una unidad del sistema"
done
ejecuta=$(sed -n 's/^ExecStart=\([^ ]*\).*/\1/p' "$prefijo/lib/systemd/user/quil-recolectar.service" 2>/dev/null)
[[ $ejecuta == "$prefijo/bin/quil-cli" ]] || fallo "el servicio ejecuta '$ejecuta', no el quil-cli instalado"
if command -v systemd-analyze >/dev/null; then
  mkdir -m 700 "$tmp/run"
  man=no
  command -v man >/dev/null && man=yes
  (cd "$prefijo/lib/systemd/user" && XDG_RUNTIME_DIR=$tmp/run MANPATH=$prefijo/share/man \
    systemd-analyze --user verify --man=$man ./quil-recolectar.timer ./quil-recolectar.service) \
    || fallo "systemd-analyze verify rechaza las unidades"
fi

# The guide: one page that shows its pictures, every one installed and a PNG.
[[ -n $imagenes ]] || fallo "el manual de usuario no muestra ninguna imagen"
for i in $imagenes; do
  [[ $(od -An -c -j1 -N3 "$manual/$i" 2>/dev/null | tr -d ' ') == PNG ]] || fallo "la imagen $i del manual no es un PNG instalado"
done

# Nothing of the test was left in the prefix by the programs (config.ini beside them, say).
[[ -z $(find "$prefijo/bin" -type f ! -name 'quil-*') ]] || fallo "los programas escribieron en bin/"

# The Debian package of this build, as Debian's checker sees it: no error, no warning. A
# sanitizer build is never packaged, so its programs are not checked as a package's.
cpack=$(dirname "$cmake")/cpack
if command -v lintian >/dev/null && [[ -x $cpack ]] && ! grep -q '^QUIL_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  if (cd "$build" && "$cpack" -G DEB -B "$tmp/paquete" >"$tmp/cpack.log" 2>&1); then
    informe=$(lintian "$tmp"/paquete/quil_*.deb 2>&1 | grep -E '^[EW]: ')
    [[ -z $informe ]] || fallo "lintian: $informe"
  else
    cat "$tmp/cpack.log" >&2
    fallo "cpack no construyó el paquete"
  fi
fi

((fallos == 0)) && echo "instalación correcta en $prefijo"
exit $((fallos > 0))
