     ÚÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ¿
     ³                          KúEúLúTúOúRúIúA                          ³
     ÀÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÙ

Filled out on: MM-DD-YYYY at HH:MM:SS

* PERSONAL INFORMATION *

Name      : Ann Nymous
Age       : 42
Voice #   : (555) 555-0142
Address   : 12 Elm St.
City      : Dunmere
Province  : Westholm
Zipcode   : K1A 0B1
Passwords : 
 Ã Session: sess
 Ã AreaMgr: area
 À Packet : pack
* BBS INFORMATION *

BBS Name  : The Byte Barn
Data #    : (555) 555-0199
Hours     : 24 hours
Software  : Maximus v3.01
EchoMail  : Squish v1.11
FrontEnd  : Binkley v2.60
Up Since  : 07/15/93
# of users: 250
CrashMail : N

* MODEM INFORMATION *

Modem Brand       : US Robotics
Speed             : 16,800
Modem Protocols   :
 - v32
 - v32bis
 - v42
 - v42bis
 - MNP
 - PEP
How do I tell him: VOICE CALL
Any other networks? Y
FidoNet at address: 1:123/456
Orbnet at Address: 
Retro Net at Address: 7:1/2
Alpha at Address: 8:8/8
Beta at Address: 9:9/9.1
How much help: I'M NEW
Become a Hub ? N
--- Enrolvex v1.00
