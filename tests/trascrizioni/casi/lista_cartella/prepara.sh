mkdir formule.dat
