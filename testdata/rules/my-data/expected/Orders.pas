unit Orders;

interface

uses
  SysUtils, Classes, DB, MyData, DBAccess, VRX, MemDS;

type
  TdmOrders = class(TDataModule)
    dbMain: TVRXConnection;
    qryOrders: TVRXQuery;
  end;

var
  dmOrders: TdmOrders;

implementation

{$R *.dfm}

end.
