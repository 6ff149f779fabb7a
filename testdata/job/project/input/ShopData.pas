unit ShopData;

interface

uses
  SysUtils, Classes, DB, DBTables, BaseData;

type
  TdmShop = class(TdmBase)
    dbShop: TDatabase;
  end;

var
  dmShop: TdmShop;

implementation

{$R *.dfm}

end.
