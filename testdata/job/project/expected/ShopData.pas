unit ShopData;

interface

uses
  SysUtils, Classes, DB, DBTables, DBAccess, VRX, MemDS, VRXError, BaseData;

type
  TdmShop = class(TdmBase)
    dbShop: TVRXConnection;
    Transaction: TVRXTransaction;
  end;

var
  dmShop: TdmShop;

implementation

{$R *.dfm}

end.
