#!/usr/bin/env bash
# Sets up the workshop's database server (Debian 12, as root, on the server computer, in a copy
# of the program's repository): installs PostgreSQL 15, makes the role and the database of the
# program with the common objects and the schemas prodata and smsdata at the program's version
# (from the SQL in data/schema/pg/: the server needs PostgreSQL and psql only, no build of the
# program), lets the workshop's network in (scram-sha-256 passwords), and prints what each
# workstation needs: the lines of its Data/sunucu.conf and of its password file.
#   scripts/server-setup.sh NETWORK [--port PORT] [--cluster NAME] [--database NAME] [--user NAME]
#   e.g. scripts/server-setup.sh 192.168.1.0/24
# The role's password is asked for (an empty answer, or no terminal, has one made); it is shown
# once at the end and written into no file. Run again, the script keeps what exists (the role's
# password, the schemas and their data) and only adds what is missing: a changed setting is
# taken by reloading the server's configuration, which keeps the workstations connected; the
# server is restarted only for a setting that takes effect at its start (listen_addresses).
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "server-setup: $*" >&2; exit 1; }
usage() { fail "kullanım: scripts/server-setup.sh AĞ [--port KAPI] [--cluster AD] [--database AD] [--user AD] (örnek: scripts/server-setup.sh 192.168.1.0/24)"; }

[ $# -ge 1 ] || usage
network=$1
shift
version=15
cluster=main
port=""
database=kavorin
role=kavorin
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port=${2:-}; shift 2 || usage ;;
    --cluster) cluster=${2:-}; shift 2 || usage ;;
    --database) database=${2:-}; shift 2 || usage ;;
    --user) role=${2:-}; shift 2 || usage ;;
    *) usage ;;
  esac
done
[ "$(id -u)" -eq 0 ] || fail "root olarak çalıştırın (sudo scripts/server-setup.sh $network)"
# The names and the network go into SQL and pg_hba.conf: plain words and an address only.
[[ $network =~ ^[0-9A-Fa-f:.]+/[0-9]{1,3}$ ]] || fail "ağ bir adres/önek olmalı, örnek 192.168.1.0/24: $network"
for name in "$cluster" "$database" "$role"; do
  [[ $name =~ ^[a-z_][a-z0-9_]*$ ]] || fail "ad küçük harf, rakam ve _ olmalı: $name"
done
[ -z "$port" ] || [[ $port =~ ^[0-9]{2,5}$ ]] || fail "kapı bir sayı olmalı: $port"

# 1. PostgreSQL 15 (pg_trgm and the ICU collations come with it).
if ! dpkg-query -W -f='${Status}' "postgresql-$version" 2>/dev/null | grep -q "install ok installed"; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "postgresql-$version" >/dev/null
fi

# 2. The SQL of the program's schemas and of their steps, kept in the repository.
for file in common prodata smsdata prodata-steps smsdata-steps; do
  [ -f "data/schema/pg/$file.sql" ] || fail "data/schema/pg/$file.sql yok: betiği programın deposunun bir kopyasında çalıştırın"
done

# 3. The cluster, made when missing, and started (and started with the computer).
if ! pg_lsclusters -h | awk -v v="$version" -v c="$cluster" '$1 == v && $2 == c { f = 1 } END { exit !f }'; then
  pg_createcluster "$version" "$cluster" ${port:+--port "$port"} --encoding UTF8 --locale C.UTF-8 >/dev/null
fi
port=$(pg_lsclusters -h | awk -v v="$version" -v c="$cluster" '$1 == v && $2 == c { print $3 }')
conf=/etc/postgresql/$version/$cluster
if command -v systemctl >/dev/null 2>&1 && [ -d /run/systemd/system ]; then
  systemctl enable --now "postgresql@$version-$cluster" >/dev/null 2>&1 || true
fi
pg_ctlcluster "$version" "$cluster" status >/dev/null 2>&1 || pg_ctlcluster "$version" "$cluster" start

as_postgres() {
  PGOPTIONS='-c client_min_messages=warning' runuser -u postgres -- psql -X -q -v ON_ERROR_STOP=1 -p "$port" "$@"
}
query() { as_postgres -At -d "${2:-postgres}" -c "$1"; }

# 4. The role, with a password of scram-sha-256 that reaches psql in its environment only (a
#    command line is visible to every user of the computer).
password=""
if [ "$(query "SELECT 1 FROM pg_roles WHERE rolname = '$role'")" != 1 ]; then
  if [ -t 0 ]; then
    read -r -s -p "$role kullanıcısının parolası (boş bırakırsanız üretilir): " password; echo
    if [ -n "$password" ]; then
      read -r -s -p "Parola yeniden: " again; echo
      [ "$password" = "$again" ] || fail "girilen parolalar aynı değil"
      [ ${#password} -ge 8 ] || fail "parola en az 8 karakter olmalı"
      [[ $password != *:* && $password != *\\* ]] || fail "parolada : ve \\ olmasın (parola dosyasının ayırıcıları)"
    fi
  fi
  [ -n "$password" ] || password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
  printf '%s\n' "SET password_encryption = 'scram-sha-256';" '\getenv pw KAVORIN_NEW_PASSWORD' \
    "CREATE ROLE $role LOGIN PASSWORD :'pw';" |
    KAVORIN_NEW_PASSWORD=$password as_postgres -d postgres
fi

# 5. The database, owned by the role, with the common objects (run as the role, which owns them)
#    when they are missing; those of a database set up before are kept as the schema steps left
#    them.
if [ "$(query "SELECT 1 FROM pg_database WHERE datname = '$database'")" != 1 ]; then
  query "CREATE DATABASE $database OWNER $role ENCODING 'UTF8' LOCALE 'C.UTF-8' TEMPLATE template0" >/dev/null
fi
if [ "$(query "SELECT to_regprocedure('public.kv_sira_ileri()') IS NOT NULL" "$database")" != t ]; then
  { echo "SET ROLE $role;"; cat data/schema/pg/common.sql; } | as_postgres -d "$database" >/dev/null
fi

# 6. The two schemas at the program's version; an existing one is kept with its data (the
#    program brings it up to date when it starts, with a backup).
for schema in prodata smsdata; do
  if [ "$(query "SELECT 1 FROM pg_namespace WHERE nspname = '$schema'" "$database")" = 1 ]; then
    echo "$schema şeması var: olduğu gibi bırakıldı."
    continue
  fi
  { echo "BEGIN; SET ROLE $role; CREATE SCHEMA $schema; SET search_path = $schema, public;"
    cat "data/schema/pg/$schema.sql" "data/schema/pg/$schema-steps.sql"
    echo "COMMIT;"; } | as_postgres -d "$database" >/dev/null
  echo "$schema şeması kuruldu."
done

# 7. The workshop's network: the server listens on every address, and lets in this role to this
#    database from the network only, with a password (scram-sha-256). It notices a workstation
#    that died or was cut off within about a minute (TCP probes after 30 s of silence, every 10 s,
#    3 of them; what it sent unacknowledged for 60 s), and ends its session, which frees what it
#    held: the system's default waits two hours. Only what differs is changed; the server reloads
#    its configuration for it (the workstations stay connected) and restarts only for a setting
#    that it reads at its start.
hba=$conf/pg_hba.conf
line="host    $database    $role    $network    scram-sha-256"
changed=""
restart=""
if ! grep -qxF "$line" "$hba"; then
  printf '# Kavorin: the workshop network\n%s\n' "$line" >>"$hba"
  changed="pg_hba.conf"
fi
for setting in "listen_addresses=*" "password_encryption=scram-sha-256" "tcp_keepalives_idle=30" \
  "tcp_keepalives_interval=10" "tcp_keepalives_count=3" "tcp_user_timeout=60000"; do
  name=${setting%%=*}
  value=${setting#*=}
  # The value the server runs with (reset_val: the TCP settings read as 0 in this session, which
  # comes through the server's own socket).
  [ "$(query "SELECT reset_val FROM pg_settings WHERE name = '$name'")" != "$value" ] || continue
  query "ALTER SYSTEM SET $name = '$value'" >/dev/null
  changed="$changed${changed:+, }$name"
  [ "$(query "SELECT context FROM pg_settings WHERE name = '$name'")" != postmaster ] || restart="$restart${restart:+, }$name"
done
if [ -n "$restart" ]; then
  echo "Sunucu yeniden başlatılıyor ($restart yalnız açılışta okunur)..."
  pg_ctlcluster "$version" "$cluster" restart
elif [ -n "$changed" ]; then
  query "SELECT pg_reload_conf()" >/dev/null
  echo "Sunucunun ayarları yeniden okundu ($changed); bağlı bilgisayarlar bağlı kaldı."
else
  echo "Sunucunun ayarları zaten doğru: değiştirilmedi."
fi

# 8. What each workstation needs.
# Whether an IPv4 address lies in a network given as address/prefix.
in_network() {
  local ip4='^[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}$' bits=${2#*/}
  [[ $1 =~ $ip4 && ${2%/*} =~ $ip4 ]] && [ "$bits" -le 32 ] || return 1
  local a b a1 a2 a3 a4 b1 b2 b3 b4
  IFS=. read -r a1 a2 a3 a4 <<<"$1"
  IFS=. read -r b1 b2 b3 b4 <<<"${2%/*}"
  a=$(( (a1 << 24) | (a2 << 16) | (a3 << 8) | a4 ))
  b=$(( (b1 << 24) | (b2 << 16) | (b3 << 8) | b4 ))
  local mask=$(( bits == 0 ? 0 : (0xFFFFFFFF << (32 - bits)) & 0xFFFFFFFF ))
  (( (a & mask) == (b & mask) ))
}
host=""
for address in $(hostname -I 2>/dev/null); do
  if in_network "$address" "$network"; then host=$address; break; fi
done
[ -n "$host" ] || host="<bu bilgisayarın adresi>"
cat <<EOF

Sunucu hazır: PostgreSQL $version ($cluster), kapı $port, veri tabanı $database, kullanıcı $role, ağ $network.

Her bilgisayarda, programın klasöründeki Data/sunucu.conf dosyasına:
host=$host
port=$port
dbname=$database
user=$role
connect_timeout=10

Programı kullanan her kullanıcının ev klasöründeki .pgpass dosyasına (yalnız onun okuyabileceği:
chmod 600 ~/.pgpass):
EOF
if [ -n "$password" ]; then
  echo "$host:$port:$database:$role:$password"
  echo
  echo "Parola yalnız bu kez gösterildi; hiçbir dosyaya yazılmadı."
else
  echo "$host:$port:$database:$role:<$role kullanıcısının parolası>"
  echo
  echo "$role kullanıcısı vardı: parolası değiştirilmedi."
fi
