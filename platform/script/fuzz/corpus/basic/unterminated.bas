Print "offen
