#!/usr/bin/env bash
# instalacion_test.sh CMAKE BUILD_DIR VERSION
# Installs BUILD_DIR into a temporary prefix, then checks what an installation must hold: the
# exact file layout, icons of the sizes their folders claim, a desktop entry and metadata that
# the desktop's own validators accept and that point at what was installed, manual pages made
# from this version, programs that need nothing from the build tree and answer --version.
set -uo pipefail
cmake=$1 build=$2 version=$3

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

# The layout, file by file: nothing missing and nothing that does not belong.
tamanos=(16 22 24 32 48 64)
programas=(quil-client quil-cli quil-reloj-sim quil-servidor-sim)
esperado=$(
  for p in "${programas[@]}"; do echo "bin/$p"; echo "share/man/man1/$p.1.gz"; done
  for t in "${tamanos[@]}"; do echo "share/icons/hicolor/${t}x$t/apps/quil-client.png"; done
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
# path baked in, and an answer to --version without a display.
for p in "${programas[@]}"; do
  binario=$prefijo/bin/$p
  [[ -x $binario ]] || continue
  bibliotecas=$(ldd "$binario" 2>&1)
  grep -q "not found" <<<"$bibliotecas" && fallo "$p: bibliotecas sin resolver: $(grep 'not found' <<<"$bibliotecas")"
  grep -qF "$build" <<<"$bibliotecas" && fallo "$p enlaza bibliotecas del árbol de compilación"
  readelf -d "$binario" | grep -qE 'RPATH|RUNPATH' && fallo "$p lleva una ruta de búsqueda de bibliotecas"
  salida=$(cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binario" --version 2>&1)
  codigo=$?
  [[ $codigo -eq 0 && $salida == "$p "*"$version" ]] \
    || fallo "$p --version respondió '$salida' (código $codigo), se esperaba '$p ... $version'"
done

# Manual pages: those made by help2man carry the program's version.
for p in "${programas[@]}"; do
  pagina=$prefijo/share/man/man1/$p.1.gz
  [[ -f $pagina ]] || continue
  zcat "$pagina" | grep -q '^\.TH' || fallo "$p.1.gz no es una página de manual"
  if [[ $p != quil-client ]]; then
    zcat "$pagina" | grep -q "$version" || fallo "el manual de $p no es el de la versión $version"
  fi
done

# Nothing of the test was left in the prefix by the programs (config.ini beside them, say).
[[ -z $(find "$prefijo/bin" -type f ! -name 'quil-*') ]] || fallo "los programas escribieron en bin/"

((fallos == 0)) && echo "instalación correcta en $prefijo"
exit $((fallos > 0))
