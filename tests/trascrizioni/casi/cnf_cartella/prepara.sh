mkdir cartella.cnf
