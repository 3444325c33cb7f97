     ÚÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄ¿
     ³                          KúEúLúTúOúRúIúA                          ³
     ÀÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÄÙ

Filled out on: 03-07-2024 at 09:05:04

* PERSONAL INFORMATION *

Name      : Dana Whitcombe
Age       : 42
Voice #   : (555) 867-5309
Address   : 1207 Larkspur Lane #4
City      : Port Aldous
Province  : New Calder
Zipcode   : K7Q 2L9
Passwords : 
 Ã Session: tr33top
 Ã AreaMgr: echo.92
 À Packet : PKT#77
* BBS INFORMATION *

BBS Name  : The Quiet Harbour
Data #    : (555) 204-1187
Hours     : 24 hours 7 days
Software  : HarbourBoard v2.01wb
EchoMail  : EchoPack v1.11
FrontEnd  : DialGate v2.56
Up Since  : 06/14/91
# of users: 1250
CrashMail : N

* MODEM INFORMATION *

Modem Brand       : Kestrel
Speed             : 14,400
Modem Protocols   :
 - v32
 - v32bis
 - v42
 - v42bis
 - MNP
 - PEP
How do I tell him: VOICE CALL
Any other networks? Y
ValleyNet at address: 12:300/1
Lakeshore Net at Address: 40:1/101
NorthStar at Address: 7:77/7.2
Tidewater at Address: 88:2/0
Old Mill Net at Address: 3:640/12
How much help: FEW QUESTIONS
Become a Hub ? N
--- Enrolvex v1.00
